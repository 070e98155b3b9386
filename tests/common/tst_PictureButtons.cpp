// Every picture button of every window looks disabled at a glance when it is disabled.

#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/Seams.h"
#include "common/WindowRegistry.h"
#include "data/Variables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace {

// A button that shows a picture and no caption.
bool isPictureButton(const QAbstractButton *b)
{
    if (b->icon().isNull())
        return false;
    if (const auto *tool = qobject_cast<const QToolButton *>(b))
        return tool->toolButtonStyle() == Qt::ToolButtonIconOnly || b->text().isEmpty();
    return b->text().isEmpty();
}

// The share of pixels of which some colour channel differs by more than 40.
double changedShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                       std::abs(qBlue(p) - qBlue(q)) > 40;
        }
    return double(changed) / (qint64(a.width()) * a.height());
}

} // namespace

class tst_PictureButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    void everyPictureButtonChangesClearlyWhenDisabled()
    {
        TempDatabase db;
        MessageRecorder messages;
        currentUserRole = QStringLiteral("Administrator");
        setReportPreviewHandler([](const QString &, const auto &) -> QWidget * { return nullptr; });
        QStringList faint, seen;
        for (const QString &name : registeredWindowNames()) {
            std::unique_ptr<QWidget> w(createWindow(name));
            if (!w)
                continue; // a report, shown in its preview

            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!isPictureButton(b) || !b->isVisible())
                    continue;
                const QString id = name + u'.' + b->objectName();
                seen << id;
                b->setEnabled(true);
                const QImage enabled = b->grab().toImage();
                b->setEnabled(false);
                const QImage disabled = b->grab().toImage();
                const double share = changedShare(enabled, disabled);
                if (share < 0.05)
                    faint << QStringLiteral("%1 changes %2% of its pixels")
                                 .arg(id)
                                 .arg(share * 100, 0, 'f', 1);
            }
            w->hide();
        }
        qInfo("%lld picture buttons", qint64(seen.size()));
        // The walk reaches the record windows' nine, the treatment grids' and the shell's.
        for (const char *button :
             {"frmDoctorsMaintenance.cmdDelete", "frmAddMedicalTreatmentsIn.cmdDelete",
              "frmBackupDatabase.cmdBackup", "frmChangePassword.cmdSave", "frmTurnOff.cmdLogOff"})
            QVERIFY2(seen.contains(QLatin1String(button)), button);
        setReportPreviewHandler({});
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    }
};

QTEST_MAIN(tst_PictureButtons)
#include "tst_PictureButtons.moc"
