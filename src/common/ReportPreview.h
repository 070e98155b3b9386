#pragma once

#include "Seams.h"

#include <QDialog>
#include <memory>

class QAction;
class QPageSize;
class QPrinter;
class QSpinBox;
class PreviewPageView;

// The program's print preview: a separate modeless window, maximised, each page fit to the
// window's width. It keeps the report's page plan and paints only the pages in view, each
// anew when it comes into view, so its cost does not grow with the pages off screen. Page Up
// and Page Down go a page back and on, Home and End to the first and last page, Ctrl+P prints
// (the print dialog browses for its PDF file with the program's chooser), Escape closes.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const QString &title, ReportPreviewPages pages, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const; // the page at the top of the view, from 1
    void showPage(int page);

    // Asks for the printer or PDF file, then prints every page once and closes.
    void print();

private:
    void pageChanged();

    ReportPreviewPages m_pages;
    std::unique_ptr<QPageSize> m_paper;
    std::unique_ptr<QPrinter> m_printer; // made on the first Print: it takes a while to make
    PreviewPageView *m_view = nullptr;
    QSpinBox *m_number = nullptr;
    QAction *m_previous = nullptr, *m_next = nullptr;
};
