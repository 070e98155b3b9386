#include "ReportPreview.h"

#include "FileChooser.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int gap = 12; // pixels around and between the pages
} // namespace

// The pages one under another, the width of the view; only those in view are painted.
class PreviewPageView : public QAbstractScrollArea
{
public:
    PreviewPageView(ReportPreviewPages::Plan plan, std::function<void(QPainter &, int)> paintPage,
                    QWidget *parent)
        : QAbstractScrollArea(parent), m_plan(plan), m_paintPage(std::move(paintPage))
    {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int pages() const { return m_plan.pages; }

    // The page whose top is nearest the top of the view, or the one it shows most of.
    int pageAtTop() const
    {
        const int pitch = this->pitch();
        if (pitch <= 0 || m_plan.pages == 0)
            return 0;
        const int y = verticalScrollBar()->value() + pitch / 2;
        return std::clamp(y / pitch + 1, 1, m_plan.pages);
    }

    void showPage(int page)
    {
        if (m_plan.pages == 0)
            return;
        page = std::clamp(page, 1, m_plan.pages);
        verticalScrollBar()->setValue((page - 1) * pitch());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The page at the top stays there as the width, and so every page's height, changes.
        const int page = pageAtTop();
        QAbstractScrollArea::resizeEvent(event);
        const int pitch = this->pitch();
        QScrollBar *bar = verticalScrollBar();
        bar->setRange(0, std::max(0, m_plan.pages * pitch + gap - viewport()->height()));
        bar->setPageStep(viewport()->height());
        bar->setSingleStep(std::max(1, pitch / 40));
        if (page > 0)
            showPage(page);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_PageUp:
            showPage(pageAtTop() - 1);
            break;
        case Qt::Key_PageDown:
            showPage(pageAtTop() + 1);
            break;
        case Qt::Key_Home:
            showPage(1);
            break;
        case Qt::Key_End:
            showPage(m_plan.pages);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        const int pitch = this->pitch();
        if (pitch <= 0 || m_plan.paper.isEmpty())
            return;
        const int top = verticalScrollBar()->value();
        // Page p stands from gap + (p - 1) * pitch to p * pitch.
        const int first = std::max(1, top / pitch + 1);
        const int last = std::min(m_plan.pages, (top + viewport()->height() - gap - 1) / pitch + 1);
        const double scale = pageWidth() / double(m_plan.paper.width());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int page = first; page <= last; ++page) {
            const QRect sheet(gap, gap + (page - 1) * pitch - top, pageWidth(), pageHeight());
            painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(scale, scale);
            m_paintPage(painter, page);
            painter.restore();
        }
    }

private:
    int pageWidth() const { return std::max(1, viewport()->width() - 2 * gap); }
    int pageHeight() const
    {
        return m_plan.paper.isEmpty()
                   ? 0
                   : int(double(pageWidth()) * m_plan.paper.height() / m_plan.paper.width());
    }
    int pitch() const { return pageHeight() + gap; }

    const ReportPreviewPages::Plan m_plan;
    const std::function<void(QPainter &, int)> m_paintPage;
};

ReportPreview::ReportPreview(const QString &title, ReportPreviewPages pages, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages)),
      // The paper a printer takes by default where it is told nothing else.
      m_paper(std::make_unique<QPageSize>(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                              ? QPageSize::Letter
                                              : QPageSize::A4))
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window);
    setSizeGripEnabled(false);
    const ReportPreviewPages::Plan plan = m_pages.layOut(*m_paper);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *style = this->style();
    auto *first = bar->addAction(style->standardIcon(QStyle::SP_MediaSkipBackward),
                                 tr("First page"), this, [this] { showPage(1); });
    m_previous = bar->addAction(style->standardIcon(QStyle::SP_ArrowUp), tr("Previous page"), this,
                                [this] { showPage(currentPage() - 1); });
    m_number = new QSpinBox(bar);
    m_number->setRange(std::min(1, plan.pages), plan.pages);
    m_number->setKeyboardTracking(false);
    m_number->setAccessibleName(tr("Page"));
    bar->addWidget(m_number);
    bar->addWidget(new QLabel(tr(" of %1 ").arg(plan.pages), bar));
    m_next = bar->addAction(style->standardIcon(QStyle::SP_ArrowDown), tr("Next page"), this,
                            [this] { showPage(currentPage() + 1); });
    auto *last = bar->addAction(style->standardIcon(QStyle::SP_MediaSkipForward), tr("Last page"),
                                this, [this] { showPage(pageCount()); });
    bar->addSeparator();
    QAction *print = bar->addAction(style->standardIcon(QStyle::SP_DialogSaveButton), tr("Print"),
                                    this, [this] { ReportPreview::print(); });
    print->setShortcut(QKeySequence::Print);
    auto *close = bar->addAction(style->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"),
                                 this, &QDialog::reject);
    for (QAction *action : {first, m_previous, m_next, last, print, close})
        action->setToolTip(action->text());

    m_view = new PreviewPageView(plan, m_pages.paintPage, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view);
    connect(m_number, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            showPage(page);
    });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::pageChanged);
    m_view->setFocus();
    pageChanged();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_view->pages();
}

int ReportPreview::currentPage() const
{
    return m_view->pageAtTop();
}

void ReportPreview::showPage(int page)
{
    m_view->showPage(page);
}

void ReportPreview::pageChanged()
{
    const int page = currentPage();
    const QSignalBlocker quiet(m_number);
    m_number->setValue(page);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pageCount());
}

void ReportPreview::print()
{
    // The stock print dialog browses for its output file with the stock file dialog, which
    // reads files to tell their kinds (the database's -wal and -shm among them): its "..."
    // button opens the program's own chooser instead.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(*m_paper); // as shown, unless the dialog is told otherwise
    }
    QPrintDialog dialog(m_printer.get(), this);
    keepFromReadingFiles(&dialog);
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    if (auto *browse = dialog.findChild<QAbstractButton *>(QStringLiteral("fileBrowser"))) {
        QObject::disconnect(browse, nullptr, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, fileName, printers] {
            const QString chosen =
                chooseFileToSave(&dialog, QPrintDialog::tr("Print To File ..."),
                                 fileName ? fileName->text() : QString(), QStringLiteral("pdf"));
            if (chosen.isEmpty() || !fileName)
                return;
            fileName->setText(chosen);
            if (printers) // the last printer is the PDF file
                printers->setCurrentIndex(printers->count() - 1);
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pages.print(m_printer.get());
    accept();
}
