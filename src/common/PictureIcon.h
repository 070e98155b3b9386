#pragma once

#include <QIcon>

// The icon with a disabled picture drawn from its normal one: a faint flat grey, so a disabled
// picture button looks disabled at a glance whatever the style's icons do, pale ones included.
// Every picture button takes its icon through this.
QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size);
