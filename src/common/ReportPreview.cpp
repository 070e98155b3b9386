#include "ReportPreview.h"

#include "FileChooser.h"
#include "Messages.h"
#include "SessionWindows.h"
#include "WindowBehaviour.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int gap = 12; // pixels around and between the pages
} // namespace

// The pages one under another, each the width of the view or, showing whole pages, as large
// as the view holds; only those in view are painted.
class PreviewPageView : public QAbstractScrollArea
{
public:
    using PaintPage = std::function<QString(QPainter &, int)>;
    using Failed = std::function<void(int, const QString &)>;

    PreviewPageView(ReportPreviewPages::Plan plan, PaintPage paintPage, Failed failed,
                    QWidget *parent)
        : QAbstractScrollArea(parent), m_plan(plan), m_paintPage(std::move(paintPage)),
          m_failed(std::move(failed))
    {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int pages() const { return m_plan.pages; }
    bool wholePage() const { return m_whole; }

    void setWholePage(bool whole)
    {
        if (whole == m_whole)
            return;
        const int page = pageAtTop();
        m_whole = whole;
        relayOut(page);
        viewport()->update();
    }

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
        relayOut(page);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const bool control = event->modifiers() & Qt::ControlModifier;
        // A screenful on or back keeps an eighth of the last one in view, so a row cut by the
        // edge shows whole on the next.
        const int screenful = std::max(1, viewport()->height() - viewport()->height() / 8);
        QScrollBar *bar = verticalScrollBar();
        switch (event->key()) {
        case Qt::Key_PageUp:
            if (control)
                showPage(pageAtTop() - 1);
            else
                bar->setValue(bar->value() - screenful);
            break;
        case Qt::Key_PageDown:
            if (control)
                showPage(pageAtTop() + 1);
            else
                bar->setValue(bar->value() + screenful);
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
        const int left = std::max(gap, (viewport()->width() - pageWidth()) / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int page = first; page <= last; ++page) {
            const QRect sheet(left, gap + (page - 1) * pitch - top, pageWidth(), pageHeight());
            painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(scale, scale);
            const QString failure = m_paintPage(painter, page);
            painter.restore();
            if (failure.isEmpty())
                continue;
            // Never a blank page where one could not be laid out: it says so, on the page too.
            painter.setPen(Qt::darkRed);
            painter.drawText(
                sheet.adjusted(gap, gap, -gap, -gap), Qt::AlignCenter | Qt::TextWordWrap,
                ReportPreview::tr("Page %1 could not be laid out.\n%2").arg(page).arg(failure));
            m_failed(page, failure);
        }
    }

private:
    void relayOut(int page)
    {
        const int pitch = this->pitch();
        QScrollBar *bar = verticalScrollBar();
        bar->setRange(0, std::max(0, m_plan.pages * pitch + gap - viewport()->height()));
        bar->setPageStep(viewport()->height());
        bar->setSingleStep(std::max(1, pitch / 40));
        if (page > 0)
            showPage(page);
    }
    int pageWidth() const
    {
        const int width = std::max(1, viewport()->width() - 2 * gap);
        if (!m_whole || m_plan.paper.isEmpty())
            return width;
        const int height = std::max(1, viewport()->height() - 2 * gap);
        return std::min(width, int(double(height) * m_plan.paper.width() / m_plan.paper.height()));
    }
    int pageHeight() const
    {
        return m_plan.paper.isEmpty()
                   ? 0
                   : int(double(pageWidth()) * m_plan.paper.height() / m_plan.paper.width());
    }
    int pitch() const { return pageHeight() + gap; }

    const ReportPreviewPages::Plan m_plan;
    const PaintPage m_paintPage;
    const Failed m_failed;
    bool m_whole = false;
};

namespace {

// A name in the print dialog's file box without a folder is a file in the clerk's home folder,
// where the file chooser opens; a folder that does not exist is refused, naming it. False when
// refused.
bool takeFileName(QLineEdit *box)
{
    const QString typed = box->text().trimmed();
    if (!box->isEnabled() || typed.isEmpty())
        return true;
    const QString path = QDir::cleanPath(QDir::home().absoluteFilePath(typed));
    box->setText(QDir::toNativeSeparators(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        return true;
    showMessage(ReportPreview::tr("The folder \"%1\" does not exist, so the file \"%2\" cannot be "
                                  "written. Please choose the file with the \"...\" button.")
                    .arg(QDir::toNativeSeparators(folder), QFileInfo(path).fileName()),
                QCoreApplication::applicationName(), QMessageBox::Warning);
    box->setFocus();
    return false;
}

} // namespace

ReportPreview::ReportPreview(const QString &title, ReportPreviewPages pages, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages)),
      // The paper a printer takes by default where it is told nothing else.
      m_paper(std::make_unique<QPageSize>(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                              ? QPageSize::Letter
                                              : QPageSize::A4))
{
    setWindowTitle(title);
    // A dialog-type window stands on its own, never in the main window's work area.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    m_opener = QApplication::focusWidget();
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
    auto *fits = new QActionGroup(this);
    m_fitWidth = bar->addAction(tr("Page width"), this, [this] { showWholePage(false); });
    m_fitWidth->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_wholePage = bar->addAction(tr("Whole page"), this, [this] { showWholePage(true); });
    m_wholePage->setShortcut(QKeySequence::ZoomOut);
    for (QAction *fit : {m_fitWidth, m_wholePage}) {
        fit->setCheckable(true);
        fits->addAction(fit);
    }
    m_fitWidth->setChecked(true);
    bar->addSeparator();
    QAction *print = bar->addAction(style->standardIcon(QStyle::SP_DialogSaveButton), tr("Print"),
                                    this, [this] { ReportPreview::print(); });
    print->setShortcut(QKeySequence::Print);
    auto *close = bar->addAction(style->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"),
                                 this, &QDialog::reject);
    first->setShortcut(Qt::CTRL | Qt::Key_Home);
    m_previous->setShortcut(Qt::CTRL | Qt::Key_PageUp);
    m_next->setShortcut(Qt::CTRL | Qt::Key_PageDown);
    last->setShortcut(Qt::CTRL | Qt::Key_End);
    for (QAction *action : {first, m_previous, m_next, last, m_fitWidth, m_wholePage, print, close})
        action->setToolTip((action->text() + QLatin1String("  ") +
                            action->shortcut().toString(QKeySequence::NativeText))
                               .trimmed());

    m_view = new PreviewPageView(
        plan, m_pages.paintPage,
        [this](int page, const QString &failure) { tellPageFailure(page, failure); }, this);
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

bool ReportPreview::showsWholePage() const
{
    return m_view->wholePage();
}

void ReportPreview::showWholePage(bool whole)
{
    m_view->setWholePage(whole);
    (whole ? m_wholePage : m_fitWidth)->setChecked(true);
}

void ReportPreview::tellPageFailure(int page, const QString &failure)
{
    // Told once a page, after the painting that found it.
    if (m_told.contains(page))
        return;
    m_told.insert(page);
    QTimer::singleShot(0, this, [page, failure] {
        showMessage(tr("Page %1 of this report could not be laid out.\n%2").arg(page).arg(failure),
                    QCoreApplication::applicationName(), QMessageBox::Critical);
    });
}

void ReportPreview::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous() || isMinimized())
        return;
    // The focus goes back where it was, or to the main window when that window has gone.
    if (m_opener && m_opener->isVisible())
        handFocusBack(m_opener, m_opener);
    else if (QWidget *main = mainWindow(); main && main->isVisible())
        handFocusBack(main, main->focusWidget());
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
    // The file name is taken before the dialog's own checks, which read a name without a folder
    // as one in the program's working folder: a button box tells of a click before it tells of
    // the acceptance the dialog checks. A name refused here keeps the box from telling of that
    // acceptance, so the dialog's checks never run and it stays open; the button's own click,
    // told after the box has handled it, lets the box speak again.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>()) {
        if (!fileName)
            break;
        QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog,
                         [buttons, fileName](QAbstractButton *button) {
                             if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole &&
                                 !takeFileName(fileName))
                                 buttons->blockSignals(true);
                         });
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                QObject::connect(button, &QAbstractButton::clicked, &dialog,
                                 [buttons] { buttons->blockSignals(false); });
    }
    // Each dialog opens as the clerk expects to type into it: Return prints, and the focus is in
    // the file box, its name selected to be typed over, or else on the printers. Left to itself
    // the dialog gives the focus to the printers and makes Properties, the button after them,
    // the one Return presses.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            if (auto *push = qobject_cast<QPushButton *>(button);
                push && buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                push->setDefault(true);
    // The dialog sets up its boxes as it shows, so the focus is placed once it is up.
    QTimer::singleShot(0, &dialog, [fileName, printers] {
        if (fileName && fileName->isEnabled()) {
            fileName->setFocus(Qt::OtherFocusReason);
            fileName->selectAll();
        } else if (printers) {
            printers->setFocus(Qt::OtherFocusReason);
        }
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    handFocusBack(this, focusWidget()); // back in front for the next key
    if (!accepted)
        return;
    QString file = m_printer->outputFileName();
    if (!file.isEmpty() && QFileInfo(file).isRelative()) {
        file = QDir::cleanPath(QDir::home().absoluteFilePath(file));
        m_printer->setOutputFileName(file);
    }
    const QString failure = m_pages.print(m_printer.get());
    if (failure.isEmpty())
        return;
    showMessage((file.isEmpty() ? tr("The report could not be printed on the printer \"%1\".")
                                      .arg(m_printer->printerName())
                                : tr("The report could not be written to the file \"%1\".")
                                      .arg(QDir::toNativeSeparators(file))) +
                    QLatin1Char('\n') + failure,
                QCoreApplication::applicationName(), QMessageBox::Critical);
}
