#pragma once

#include "Seams.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <memory>

class QAction;
class QPageSize;
class QPrinter;
class QSpinBox;
class PreviewPageView;

// The program's print preview: a separate modeless window of its own (never a child of the main
// window's work area), maximised, in front when it opens. It keeps the report's page plan and
// paints only the pages in view, each anew when it comes into view, so its cost does not grow
// with the pages off screen. Page Down and Page Up move a screenful on and back, through a page
// and into the next; Ctrl+Page Down and Ctrl+Page Up, and the page buttons, a page; Home and End
// to the first and last page. Each page fits the window's width, or the whole page fits the
// window (Ctrl+minus; Ctrl+plus goes back to the width). Ctrl+P prints and the preview stays
// open for another copy; a print or a page that fails is told. Escape closes it, and the focus
// goes back where it was when the preview opened (or to the main window).
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(const QString &title, ReportPreviewPages pages, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const; // the page at the top of the view, from 1
    void showPage(int page);
    bool showsWholePage() const;
    void showWholePage(bool whole);

    // Asks for the printer or PDF file, then prints every page once; a print that cannot be
    // made is told, naming the printer or file.
    void print();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void pageChanged();
    void tellPageFailure(int page, const QString &failure);

    ReportPreviewPages m_pages;
    std::unique_ptr<QPageSize> m_paper;
    std::unique_ptr<QPrinter> m_printer; // made on the first Print: it takes a while to make
    PreviewPageView *m_view = nullptr;
    QSpinBox *m_number = nullptr;
    QAction *m_previous = nullptr, *m_next = nullptr, *m_fitWidth = nullptr, *m_wholePage = nullptr;
    QPointer<QWidget> m_opener; // where the focus was when it opened
    QSet<int> m_told;           // pages whose failure was told
};
