#pragma once

#include <QHBoxLayout>
#include <QVBoxLayout>

// The bill and payment windows: their panels side by side, their row of buttons under them.
inline void layOutPanelsAndButtons(QWidget *window, QHBoxLayout *panels, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    layout->addStretch();
}
