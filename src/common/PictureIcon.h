#pragma once

#include <QIcon>

// The icon with a disabled picture drawn from its normal one: grey and faded, so a disabled
// picture button looks disabled whatever the style's icons do.
QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size);
