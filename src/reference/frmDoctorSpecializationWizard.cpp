#include "frmDoctorSpecializationWizard.h"

#include "common/WindowBehaviour.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The fixed choices, shown in this order. OK hands back one of these texts exactly as written.
const QStringList doctorSpecializations{
    "Anesthesiologist",   "Ayurvedic Medicine Specialist",
    "Cardiologist",       "Dentist",
    "Dermatologist",      "Diabetologist",
    "Gastroenterologist", "Gastrointestinal Surgeon",
    "Geneticist",         "Gynecologist",
    "Hematologist",       "Hepatologist",
    "Immunologist",       "Laryngologist",
    "Neonatologist",      "Nephrologist",
    "Neurosurgeon",       "Obstetrician",
    "Oncologist",         "Ophthalmologist",
    "Orthopedic surgeon", "Pathologist",
    "Pediatrician",       "Physiatrist",
    "Physiotherapist",    "Podiatrist",
    "Psychiatrist",       "Psychologist",
    "Rheumatologist",     "Surgeon",
    "Urologist",
};

frmDoctorSpecializationWizard::frmDoctorSpecializationWizard(QWidget *caller,
                                                             PickList::Chosen chosen)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_caller(caller), m_openedFrom(caller ? caller->window()->focusWidget() : nullptr),
      m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("frmDoctorSpecializationWizard"));
    setWindowTitle(QStringLiteral("Doctor Specialization Selection Wizard"));
    // The dialog deletes itself on close, so each opening builds a fresh one with nothing
    // selected.
    setAttribute(Qt::WA_DeleteOnClose);

    lstSpecializations = new QListWidget(this);
    lstSpecializations->setObjectName(QStringLiteral("lstSpecializations"));
    lstSpecializations->addItems(doctorSpecializations);
    lstSpecializations->setSelectionMode(QAbstractItemView::SingleSelection);
    // No row is current at the start. OK stays disabled until the user selects one.
    lstSpecializations->setCurrentRow(-1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstSpecializations);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Wide enough for the whole caption in a window manager's bold title bar, with its buttons.
    QFont title = font();
    title.setBold(true);
    // The width is the bold caption's width plus 140, at least 320. A caption 250 px wide gives
    // 390; one 100 px wide gives 240, so 320 is used. The height is fixed at 420.
    setFixedSize(std::max(320, QFontMetrics(title).horizontalAdvance(windowTitle()) + 140), 420);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Only an item the user chose counts: the list marks its first item current as soon as it
    // gets the focus, without choosing it.
    connect(lstSpecializations, &QListWidget::itemSelectionChanged, this,
            [this] { cmdOK->setEnabled(!lstSpecializations->selectedItems().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem *> items = lstSpecializations->selectedItems();
        // With the caller gone or nothing selected, nothing is filled and the dialog only closes.
        if (m_caller && !items.isEmpty()) {
            const QString text = items.first()->text();
            // Only the "Specialization" column has a value. Any other column gets nullopt, so only
            // boxes named for that column receive the text.
            fillChosen(m_chosen.fills, [&text](const QString &column) -> std::optional<QString> {
                if (column != QLatin1String("Specialization"))
                    return std::nullopt;
                return text;
            });
            // Tells the focus handover that a choice was made.
            m_handedOver = true;
        }
        // close() rejects the dialog, which emits finished, so the focus handover below runs on
        // every path.
        close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // However it closes (OK, Cancel, Escape, the frame's close box).
    connect(this, &QDialog::finished, this,
            [this] { handFocusBackAfterPick(m_caller, m_openedFrom, m_handedOver); });
}
