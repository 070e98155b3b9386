#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The bill and payment windows: their panels side by side, the buttons centred under them.
inline void layOutPanelsAndButtons(QWidget *window, QHBoxLayout *panels,
                                   std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(panels);
    layout->addLayout(row);
    layout->addStretch();
}
