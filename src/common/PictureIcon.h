#pragma once

#include <QIcon>

// The icon with a disabled picture drawn from its normal one: mid grey and faded, so a disabled
// picture button looks disabled at a glance whatever the style's icons do, pale ones included.
QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size);
