// Every picture button of every window reads plainly enabled or disabled at a glance: enabled, it
// stands out of its button as the others do; disabled, it is paler.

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
#include <algorithm>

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

// How strongly a picture stands out of its button: the mean difference of each pixel's grey from
// the button's face, and the mean saturation, over the picture's square. The face is a row's
// commonest colour beside the square (a face may be shaded from top to bottom; a picture's own
// commonest colour, a white page's, is no face).
struct Look
{
    double contrast = 0, saturation = 0;
};
Look lookOf(const QImage &grab, QSize icon)
{
    icon = icon.boundedTo(grab.size());
    const QRect square(
        QPoint((grab.width() - icon.width()) / 2, (grab.height() - icon.height()) / 2), icon);
    Look look;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < grab.width(); ++x)
            if (x < square.left() || x > square.right())
                ++counts[grab.pixel(x, y)];
        QRgb face = grab.pixel(0, y);
        int most = 0;
        for (auto i = counts.cbegin(); i != counts.cend(); ++i)
            if (i.value() > most)
                most = i.value(), face = i.key();
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb p = grab.pixel(x, y);
            look.contrast += std::abs(qGray(p) - qGray(face));
            look.saturation += QColor(p).hsvSaturation();
        }
    }
    const double n = double(square.width()) * square.height();
    look.contrast /= n;
    look.saturation /= n;
    return look;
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
        QStringList stronger, seen;
        QList<double> changed, contrast;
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
                changed << changedShare(enabled, disabled);
                // The disabled picture is the paler one: no more contrast than the enabled one,
                // and clearly less contrast or colour.
                const Look on = lookOf(enabled, b->iconSize());
                const Look off = lookOf(disabled, b->iconSize());
                contrast << on.contrast;
                const bool paler =
                    off.contrast <= on.contrast && off.saturation <= on.saturation + 1 &&
                    (off.contrast <= 0.8 * on.contrast || off.saturation <= 0.5 * on.saturation);
                if (!paler)
                    stronger << QStringLiteral("%1 enabled: contrast %2, saturation %3; disabled: "
                                               "contrast %4, saturation %5")
                                    .arg(id)
                                    .arg(on.contrast, 0, 'f', 1)
                                    .arg(on.saturation, 0, 'f', 1)
                                    .arg(off.contrast, 0, 'f', 1)
                                    .arg(off.saturation, 0, 'f', 1);
            }
            w->hide();
        }
        // Each picture reads plainly either way: enabled, it stands out of its button about as
        // the others do (a white page on a pale face hardly does), and disabled, it differs in
        // a clearly visible share of its pixels.
        QList<double> sorted = contrast;
        std::sort(sorted.begin(), sorted.end());
        const double usual = sorted.isEmpty() ? 0 : sorted[sorted.size() / 2];
        QStringList faint;
        for (qsizetype i = 0; i < seen.size(); ++i)
            if (contrast[i] < 0.5 * usual || changed[i] < 0.05)
                faint << QStringLiteral("%1: enabled contrast %2 (usual %3), disabled changes %4% "
                                        "of the pixels")
                             .arg(seen[i])
                             .arg(contrast[i], 0, 'f', 1)
                             .arg(usual, 0, 'f', 1)
                             .arg(100 * changed[i], 0, 'f', 1);
        qInfo("%lld picture buttons", qint64(seen.size()));
        // The walk reaches the record windows' nine, the treatment grids' and the shell's.
        for (const char *button :
             {"frmDoctorsMaintenance.cmdDelete", "frmAddMedicalTreatmentsIn.cmdDelete",
              "frmBackupDatabase.cmdBackup", "frmChangePassword.cmdSave", "frmTurnOff.cmdLogOff"})
            QVERIFY2(seen.contains(QLatin1String(button)), button);
        setReportPreviewHandler({});
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
        QVERIFY2(stronger.isEmpty(), qPrintable(stronger.join(u'\n')));
    }
};

QTEST_MAIN(tst_PictureButtons)
#include "tst_PictureButtons.moc"
