#include "TestSupport.h"

#include "common/Seams.h"
#include "data/DatabaseCreation.h"

#include <QFile>
#include <QTest>

namespace {
// The creation code runs once per test program; each test gets a copy of its result, which
// spares a password hash per test.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.mdb"));
        createDatabase(p, QStringLiteral("admin"), QStringLiteral("secret"));
        return p;
    }();
    return path;
}
} // namespace

TempDatabase::TempDatabase()
{
    m_path = m_dir.filePath(QStringLiteral("kvr.mdb"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw DbError(QStringLiteral("could not copy the test database"));
    setDatabasePath(m_path);
    openConnection();
}

TempDatabase::~TempDatabase()
{
    dbConnection.reset();
    setDatabasePath({});
}

qint64 TempDatabase::insert(const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    Statement st(*currentConnection(), QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                           .arg(table, names.join(','), marks.join(',')));
    int i = 1;
    for (const QVariant &v : values)
        st.bind(i++, v);
    st.run();
    return currentConnection()->lastInsertRowId();
}

QList<QVariantList> TempDatabase::rows(const QString &sql, const QVariantList &params)
{
    Database db(m_path); // a connection of its own sees what the program committed
    Statement st(db, sql);
    for (int i = 0; i < params.size(); ++i)
        st.bind(i + 1, params[i]);
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c);
        out << row;
    }
    return out;
}

QVariant TempDatabase::scalar(const QString &sql, const QVariantList &params)
{
    const auto r = rows(sql, params);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

MessageRecorder::MessageRecorder()
{
    setMessageHandler([this](const QString &text, const QString &title, QMessageBox::Icon icon,
                             QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton) {
        m_messages << RecordedMessage{text, title, icon, defaultButton};
        if (!m_answers.empty()) {
            const auto a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList t;
    for (const auto &m : m_messages)
        t << m.text;
    return t;
}

EndRecorder::EndRecorder()
{
    setEndProgramHandler([this](int) { ++calls; });
}

EndRecorder::~EndRecorder()
{
    setEndProgramHandler({});
}

void clickRow(QTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

QColor baseColour(QWidget *box)
{
    return box->palette().color(QPalette::Base);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
