#include "FileLayer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

sqlite3_vfs *systemVfs = nullptr;

// What the tie rests on is the rollback journal header SQLite documents as part of its file
// format: the magic (zeros until the journal is synced), the page count, nonce, initial size,
// sector size and page size, then zeros up to the sector's end, of which the tie takes 20 bytes.
// It is written under every SQLite 3 from the oldest it was tested with; every header written is
// checked against that layout, and a library that writes another header, or anything into those
// bytes, turns the tie off for the run: journals are written untied, no tie is trusted, and
// SQLite alone decides, as it would without the layer.
constexpr struct
{
    int from, below;
} tiedVersions{3040001, 4000000};
std::atomic<const OtherLibrary *> otherLibrary{nullptr}; // meetLibrary
std::atomic<bool> untied{false};
std::atomic<bool> headerSeen{false};

int runningVersion()
{
    const OtherLibrary *library = otherLibrary.load(std::memory_order_acquire);
    return library && library->version != 0 ? library->version : sqlite3_libversion_number();
}

bool tiesJournals()
{
    const int version = runningVersion();
    return !untied.load() && version >= tiedVersions.from && version < tiedVersions.below;
}

// Turns the tie off for the rest of the run and says so, once, on the error output: a
// protection that goes away must not go unseen.
void workUntied(const char *why)
{
    untied = true;
    static std::atomic<bool> said{false};
    if (said.exchange(true))
        return;
    const int version = runningVersion();
    std::fprintf(stderr,
                 "hms: journals are written untied under SQLite %d.%d.%d: %s. A journal that a "
                 "crashed Save left beside a file put in place since is played back into it, as "
                 "SQLite alone would.\n",
                 version / 1000000, version / 1000 % 1000, version % 1000, why);
    std::fflush(stderr);
}

constexpr unsigned char journalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int SectorSizeAt = 20;
constexpr int PageSizeAt = 24;
constexpr int TieAt = 28;
constexpr unsigned char tieMark[8] = {'h', 'm', 's', '-', 't', 'i', 'e', '1'};
// The mark, then the file's change counter and salt before the write, and the salt it sets.
constexpr int TieSize = 8 + 12;
// Where the database header keeps the change counter and the salt (the user version).
constexpr int CounterAt = 24;
constexpr int SaltAt = 60;

quint32 bigEndian(const unsigned char *b)
{
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

bool powerOfTwoIn(quint32 size, quint32 least, quint32 most)
{
    return size >= least && size <= most && (size & (size - 1)) == 0;
}

// A journal header is written at a sector's start, a sector or a page long, a sector being 32
// bytes at least; a page's record is written in pieces, none of them 32 bytes long or more at a
// multiple of 32 bytes. A header is the documented one with room for the tie and its bytes zero,
// or one the tie cannot go into.
enum class HeaderWrite { None, Documented, Other };

HeaderWrite headerWrite(const unsigned char *bytes, int amount, sqlite3_int64 offset)
{
    if (offset % 32 != 0 || amount < 32)
        return HeaderWrite::None;
    static constexpr unsigned char zeros[TieSize] = {};
    const quint32 sector = bigEndian(bytes + SectorSizeAt);
    const bool documented =
        (std::memcmp(bytes, journalMagic, 8) == 0 || std::memcmp(bytes, zeros, 8) == 0) &&
        powerOfTwoIn(sector, 32, 65536) &&
        powerOfTwoIn(bigEndian(bytes + PageSizeAt), 512, 65536) && offset % sector == 0 &&
        amount >= TieAt + TieSize && quint32(amount) <= sector &&
        std::memcmp(bytes + TieAt, zeros, TieSize) == 0;
    return documented ? HeaderWrite::Documented : HeaderWrite::Other;
}

bool endsWith(const char *name, const char *suffix)
{
    const size_t n = name ? std::strlen(name) : 0, s = std::strlen(suffix);
    return n > s && std::strcmp(name + n - s, suffix) == 0;
}

enum class Kind { Database, Journal, Other };

// A file opened through the layer: the system's file follows it in the same allocation.
struct TiedFile
{
    sqlite3_file base; // first, as SQLite reads it
    sqlite3_file *real;
    Kind kind;
    const char *name; // SQLite keeps it until the file is closed
    // A database file.
    int lock;
    FileIdentity identity; // the file opened, as it carried the name then
    bool writing;          // a write transaction holds it, not the play-back of a journal
    bool rollingBack;      // its journal is being read back into it
    bool announced;        // the write sets this salt
    unsigned char salt[4];
    ReadWatch watch; // watchReads
    void *watchContext;
    bool written; // wroteInto
    // A journal: the database file it is written for, while that is open.
    TiedFile *database;
    bool tieMade;
    unsigned char tie[TieSize];
};

constexpr size_t realOffset = (sizeof(TiedFile) + 15) & ~size_t(15);

// The system's open, and the descriptor it gave last on this thread while a database file is
// being opened: the file SQLite reads, whatever name it carries by the time the open ends.
sqlite3_syscall_ptr systemOpen = nullptr;
thread_local bool watchingOpen = false;
thread_local int lastOpened = -1;

int watchedOpen(const char *path, int flags, int mode)
{
    const int fd = reinterpret_cast<int (*)(const char *, int, int)>(systemOpen)(path, flags, mode);
    if (watchingOpen && fd >= 0)
        lastOpened = fd;
    return fd;
}

// The system's layer opens every file through its "open", which it lets be replaced: the
// layer's own forwards each call and notes the descriptor.
void watchSystemOpen()
{
    if (systemVfs->iVersion < 3 || !systemVfs->xGetSystemCall || !systemVfs->xSetSystemCall)
        return;
    systemOpen = systemVfs->xGetSystemCall(systemVfs, "open");
    if (systemOpen &&
        systemVfs->xSetSystemCall(systemVfs, "open",
                                  reinterpret_cast<sqlite3_syscall_ptr>(&watchedOpen)) != SQLITE_OK)
        systemOpen = nullptr;
}

// Never destroyed: a connection held by a global may close after the statics are gone.
std::mutex &registryMutex()
{
    static auto *m = new std::mutex;
    return *m;
}

std::vector<TiedFile *> &registry()
{
    static auto *files = new std::vector<TiedFile *>;
    return *files;
}

// The open database file of that name whose lock is highest, at least the one given: the one
// whose connection is acting on it. Called with the registry locked.
TiedFile *holder(const QByteArray &name, int atLeast)
{
    TiedFile *found = nullptr;
    for (TiedFile *f : registry())
        if (f->kind == Kind::Database && f->lock >= atLeast && name == f->name &&
            (!found || f->lock > found->lock))
            found = f;
    return found;
}

QByteArray databaseOf(const char *journal)
{
    const QByteArray name(journal);
    return name.chopped(int(std::strlen("-journal")));
}

bool stillAtPath(const TiedFile *database)
{
    return database->identity.known() && fileIdentity(database->name) == database->identity;
}

void makeTie(TiedFile *journal)
{
    journal->tieMade = true;
    const TiedFile *db = journal->database;
    unsigned char head[SaltAt + 4];
    if (!db || !tiesJournals() ||
        db->real->pMethods->xRead(db->real, head, sizeof head, 0) != SQLITE_OK) {
        std::memset(journal->tie, 0, TieSize); // left untied: SQLite decides as it would
        return;
    }
    std::memcpy(journal->tie, tieMark, 8);
    std::memcpy(journal->tie + 8, head + CounterAt, 4);
    std::memcpy(journal->tie + 12, head + SaltAt, 4);
    std::memcpy(journal->tie + 16, db->announced ? db->salt : head + SaltAt, 4);
}

// What a journal says of a database file: nothing (no tie: written by another program or an
// earlier version, or not a journal SQLite would play back when it must be one), that it belongs
// to it, or that it belongs to another file. It belongs to the file when the file shows the state
// before the write or the state the write makes: the change counter as it was or one more, the
// salt as it was or the one the write sets.
enum class Tie { None, Fits, Foreign };

Tie tieBetween(const char *journal, TiedFile *db, bool playable)
{
    if (!tiesJournals())
        return Tie::None;
    unsigned char head[TieAt + TieSize] = {};
    std::unique_ptr<char[]> file(new char[size_t(systemVfs->szOsFile)]());
    auto *jf = reinterpret_cast<sqlite3_file *>(file.get());
    int flags = 0;
    if (systemVfs->xOpen(systemVfs, journal, jf, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL,
                         &flags) != SQLITE_OK) {
        if (jf->pMethods)
            jf->pMethods->xClose(jf);
        return Tie::None;
    }
    const int rc = jf->pMethods->xRead(jf, head, sizeof head, 0);
    jf->pMethods->xClose(jf);
    if (rc != SQLITE_OK || (playable && std::memcmp(head, journalMagic, 8) != 0) ||
        std::memcmp(head + TieAt, tieMark, 8) != 0)
        return Tie::None;
    const unsigned char *tie = head + TieAt;
    unsigned char page[SaltAt + 4];
    if (db->real->pMethods->xRead(db->real, page, sizeof page, 0) != SQLITE_OK)
        return Tie::Foreign; // a file too short to hold a header holds nothing of this journal's
    const quint32 counter = bigEndian(page + CounterAt), before = bigEndian(tie + 8);
    const bool counterFits = counter == before || counter == before + 1;
    const bool saltFits = std::memcmp(page + SaltAt, tie + 12, 4) == 0 ||
                          std::memcmp(page + SaltAt, tie + 16, 4) == 0;
    return counterFits && saltFits ? Tie::Fits : Tie::Foreign;
}

TiedFile *tied(sqlite3_file *file)
{
    return reinterpret_cast<TiedFile *>(file);
}

sqlite3_file *real(sqlite3_file *file)
{
    return tied(file)->real;
}

int tiedClose(sqlite3_file *file)
{
    TiedFile *t = tied(file);
    {
        const std::lock_guard guard(registryMutex());
        auto &files = registry();
        files.erase(std::remove(files.begin(), files.end(), t), files.end());
        for (TiedFile *f : files)
            if (f->database == t)
                f->database = nullptr;
    }
    return t->real->pMethods->xClose(t->real);
}

int tiedRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    TiedFile *t = tied(file);
    if (t->kind == Kind::Journal && t->database) {
        const std::lock_guard guard(registryMutex());
        if (t->database)
            t->database->rollingBack = true;
    }
    const int rc = t->real->pMethods->xRead(t->real, buffer, amount, offset);
    if (t->watch && !t->watch(t->watchContext, offset, rc == SQLITE_OK ? amount : 0, buffer))
        return SQLITE_IOERR_READ;
    return rc;
}

// A write of a journal, its header checked against the documented layout and tied.
int journalWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    TiedFile *t = tied(file);
    const HeaderWrite header =
        headerWrite(static_cast<const unsigned char *>(buffer), amount, offset);
    if (header != HeaderWrite::None)
        headerSeen = true;
    if (header == HeaderWrite::Other)
        workUntied("it writes into the journal header's bytes the tie takes, or a header of "
                   "another layout than the documented one");
    {
        const std::lock_guard guard(registryMutex());
        if (t->database)
            t->database->rollingBack = false;
        if (header == HeaderWrite::Documented && !t->tieMade)
            makeTie(t);
    }
    if (header != HeaderWrite::Documented || !tiesJournals() ||
        std::memcmp(t->tie, tieMark, 8) != 0)
        return t->real->pMethods->xWrite(t->real, buffer, amount, offset);
    QByteArray withTie(static_cast<const char *>(buffer), amount);
    std::memcpy(withTie.data() + TieAt, t->tie, TieSize);
    return t->real->pMethods->xWrite(t->real, withTie.constData(), amount, offset);
}

int tiedWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    TiedFile *t = tied(file);
    if (t->kind == Kind::Database && t->writing && !t->rollingBack && !stillAtPath(t))
        return SQLITE_IOERR_WRITE;
    if (t->kind == Kind::Database)
        t->written = true;
    if (t->kind != Kind::Journal)
        return t->real->pMethods->xWrite(t->real, buffer, amount, offset);
    if (const OtherLibrary *library = otherLibrary.load(std::memory_order_acquire);
        library && library->writeJournal)
        return library->writeJournal(file, buffer, amount, offset, journalWrite);
    return journalWrite(file, buffer, amount, offset);
}

int tiedTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    if (tied(file)->kind == Kind::Database)
        tied(file)->written = true;
    return real(file)->pMethods->xTruncate(real(file), size);
}

// The journal becomes hot when it is synced: a file renamed over the database's name by then
// must never find it beside itself, so the write is refused and rolls back into its own file.
int tiedSync(sqlite3_file *file, int flags)
{
    TiedFile *t = tied(file);
    if (t->kind == Kind::Journal) {
        const std::lock_guard guard(registryMutex());
        if (t->database && t->database->writing && !stillAtPath(t->database))
            return SQLITE_IOERR_FSYNC;
    }
    return t->real->pMethods->xSync(t->real, flags);
}

int tiedFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int tiedLock(sqlite3_file *file, int level)
{
    TiedFile *t = tied(file);
    const int rc = t->real->pMethods->xLock(t->real, level);
    if (rc == SQLITE_OK && t->kind == Kind::Database) {
        const std::lock_guard guard(registryMutex());
        if (level == SQLITE_LOCK_RESERVED)
            t->writing = true;
        t->lock = std::max(t->lock, level);
    }
    return rc;
}

int tiedUnlock(sqlite3_file *file, int level)
{
    TiedFile *t = tied(file);
    const int rc = t->real->pMethods->xUnlock(t->real, level);
    if (t->kind == Kind::Database) {
        const std::lock_guard guard(registryMutex());
        t->lock = std::min(t->lock, level);
        if (level <= SQLITE_LOCK_SHARED)
            t->writing = t->rollingBack = t->announced = false;
    }
    return rc;
}

int tiedCheckReservedLock(sqlite3_file *file, int *out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}

int tiedFileControl(sqlite3_file *file, int op, void *arg)
{
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}

int tiedSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int tiedDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Asked for only when the file's table version offers them, which is its real file's.
int tiedShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}

int tiedShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}

void tiedShmBarrier(sqlite3_file *file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int tiedShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int tiedFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}

int tiedUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

constexpr sqlite3_io_methods tiedMethodsOf(int version)
{
    return {
        version,
        tiedClose,
        tiedRead,
        tiedWrite,
        tiedTruncate,
        tiedSync,
        tiedFileSize,
        tiedLock,
        tiedUnlock,
        tiedCheckReservedLock,
        tiedFileControl,
        tiedSectorSize,
        tiedDeviceCharacteristics,
        tiedShmMap,
        tiedShmLock,
        tiedShmBarrier,
        tiedShmUnmap,
        tiedFetch,
        tiedUnfetch,
    };
}

// One table per version of the method tables: each file offers SQLite what its real file offers
// (no shared memory or mapped pages where the system's file has none), never more.
constexpr sqlite3_io_methods tiedMethods[] = {tiedMethodsOf(1), tiedMethodsOf(2), tiedMethodsOf(3)};

bool isTied(const sqlite3_file *file)
{
    return file &&
           std::any_of(std::begin(tiedMethods), std::end(tiedMethods),
                       [file](const sqlite3_io_methods &m) { return file->pMethods == &m; });
}

int tiedOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    TiedFile *t = tied(file);
    std::memset(static_cast<void *>(t), 0, sizeof(TiedFile));
    t->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + realOffset);
    const bool database = flags & SQLITE_OPEN_MAIN_DB;
    const FileIdentity before = database ? fileIdentity(name) : FileIdentity{};
    watchingOpen = database && systemOpen;
    lastOpened = -1;
    const int rc = systemVfs->xOpen(systemVfs, name, t->real, flags, outFlags);
    watchingOpen = false;
    if (rc != SQLITE_OK) {
        if (t->real->pMethods)
            t->real->pMethods->xClose(t->real);
        return rc;
    }
    t->base.pMethods = &tiedMethods[std::clamp(t->real->pMethods->iVersion, 1, 3) - 1];
    t->name = name;
    t->kind = database                                                           ? Kind::Database
              : (flags & SQLITE_OPEN_MAIN_JOURNAL) && endsWith(name, "-journal") ? Kind::Journal
                                                                                 : Kind::Other;
    if (database) {
        // The file the descriptor holds. Where the system's layer gave one it already had open
        // on the file (kept from a connection closed while another held locks on it), the path
        // is asked before and after instead; renamed meanwhile, the file opened is not known,
        // and no write of it is trusted.
        const FileIdentity after = lastOpened >= 0 ? fileIdentity(lastOpened) : fileIdentity(name);
        t->identity =
            lastOpened >= 0 || !before.known() || before == after ? after : FileIdentity{};
    }
    const std::lock_guard guard(registryMutex());
    if (t->kind == Kind::Journal)
        t->database = holder(databaseOf(name), SQLITE_LOCK_SHARED);
    if (t->kind != Kind::Other)
        registry().push_back(t);
    return SQLITE_OK;
}

// A journal about to be played back into a database file (the connection holds the file's
// exclusive lock) that belongs to another file is set aside first, and SQLite finds none.
int tiedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    // The program never writes a log; a file kept in the log mode has its log opened from its
    // header, without this question, so the answer is known without asking the system.
    if (flags == SQLITE_ACCESS_EXISTS && endsWith(name, "-wal")) {
        *result = 0;
        return SQLITE_OK;
    }
    const int rc = systemVfs->xAccess(systemVfs, name, flags, result);
    if (rc != SQLITE_OK || !*result || flags != SQLITE_ACCESS_EXISTS || !endsWith(name, "-journal"))
        return rc;
    const std::lock_guard guard(registryMutex());
    TiedFile *db = holder(databaseOf(name), SQLITE_LOCK_EXCLUSIVE);
    if (db && tieBetween(name, db, true) == Tie::Foreign &&
        !setAside(QFile::decodeName(name)).isEmpty())
        *result = 0;
    return rc;
}

int forwardDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return systemVfs->xDelete(systemVfs, name, syncDir);
}

int forwardFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}

void *forwardDlOpen(sqlite3_vfs *, const char *name)
{
    return systemVfs->xDlOpen(systemVfs, name);
}

void forwardDlError(sqlite3_vfs *, int size, char *out)
{
    systemVfs->xDlError(systemVfs, size, out);
}

void (*forwardDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return systemVfs->xDlSym(systemVfs, library, symbol);
}

void forwardDlClose(sqlite3_vfs *, void *library)
{
    systemVfs->xDlClose(systemVfs, library);
}

int forwardRandomness(sqlite3_vfs *, int size, char *out)
{
    return systemVfs->xRandomness(systemVfs, size, out);
}

int forwardSleep(sqlite3_vfs *, int microseconds)
{
    return systemVfs->xSleep(systemVfs, microseconds);
}

int forwardCurrentTime(sqlite3_vfs *, double *out)
{
    return systemVfs->xCurrentTime(systemVfs, out);
}

int forwardGetLastError(sqlite3_vfs *, int size, char *out)
{
    return systemVfs->xGetLastError ? systemVfs->xGetLastError(systemVfs, size, out) : 0;
}

int forwardCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return systemVfs->xCurrentTimeInt64(systemVfs, out);
}

int forwardSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr call)
{
    return systemVfs->xSetSystemCall(systemVfs, name, call);
}

sqlite3_syscall_ptr forwardGetSystemCall(sqlite3_vfs *, const char *name)
{
    return systemVfs->xGetSystemCall(systemVfs, name);
}

const char *forwardNextSystemCall(sqlite3_vfs *, const char *name)
{
    return systemVfs->xNextSystemCall(systemVfs, name);
}

// At start, before a journal beside the program's file is written or read back: under an SQLite
// outside tiedVersions the tie is off; under any other, one journal written in a folder of its
// own shows whether the library writes a header the layer sees, and leaves the tie's bytes
// alone. Should it fail to be written, the headers of the program's own journals are checked as
// ever.
void checkTieAtStart(const char *layer)
{
    const int version = runningVersion();
    if (version < tiedVersions.from) {
        workUntied("it is older than 3.40.1, the oldest the tie was tested with");
        return;
    }
    if (version >= tiedVersions.below) {
        workUntied("it is not SQLite 3, whose journal header the tie was made for");
        return;
    }
    const QTemporaryDir folder;
    if (!folder.isValid())
        return;
    sqlite3 *db = nullptr;
    // The second write journals the first page of a file that has one.
    const bool written =
        sqlite3_open_v2(QFile::encodeName(folder.filePath(QStringLiteral("tie.db"))).constData(),
                        &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA synchronous=OFF; CREATE TABLE t(x); INSERT INTO t VALUES (1);",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (written && !headerSeen)
        workUntied("its journal shows no header where the documented layout puts it");
}

} // namespace

void meetLibrary(const OtherLibrary *library)
{
    otherLibrary.store(library, std::memory_order_release);
}

FileIdentity fileIdentity(const char *path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

FileIdentity fileIdentity(int descriptor)
{
    struct stat st;
    if (descriptor < 0 || ::fstat(descriptor, &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

const char *rollbackVfs()
{
    static const char *const name = []() -> const char * {
        systemVfs = sqlite3_vfs_find(nullptr);
        if (!systemVfs)
            return "hms-rollback (no system file layer)";
        static sqlite3_vfs vfs{};
        vfs.iVersion = std::min(systemVfs->iVersion, 3);
        vfs.szOsFile = int(realOffset) + systemVfs->szOsFile;
        vfs.mxPathname = systemVfs->mxPathname;
        vfs.zName = "hms-rollback";
        vfs.xOpen = tiedOpen;
        vfs.xDelete = forwardDelete;
        vfs.xAccess = tiedAccess;
        vfs.xFullPathname = forwardFullPathname;
        vfs.xDlOpen = forwardDlOpen;
        vfs.xDlError = forwardDlError;
        vfs.xDlSym = forwardDlSym;
        vfs.xDlClose = forwardDlClose;
        vfs.xRandomness = forwardRandomness;
        vfs.xSleep = forwardSleep;
        vfs.xCurrentTime = forwardCurrentTime;
        vfs.xGetLastError = forwardGetLastError;
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = forwardCurrentTimeInt64;
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = forwardSetSystemCall;
            vfs.xGetSystemCall = forwardGetSystemCall;
            vfs.xNextSystemCall = forwardNextSystemCall;
        }
        if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK)
            return "hms-rollback (not registered)";
        watchSystemOpen();
        checkTieAtStart(vfs.zName);
        return vfs.zName;
    }();
    return name;
}

void announceSalt(sqlite3_file *database, quint32 salt)
{
    if (!isTied(database))
        return;
    TiedFile *t = tied(database);
    const std::lock_guard guard(registryMutex());
    t->announced = true;
    t->salt[0] = uchar(salt >> 24);
    t->salt[1] = uchar(salt >> 16);
    t->salt[2] = uchar(salt >> 8);
    t->salt[3] = uchar(salt);
}

FileIdentity openedIdentity(sqlite3_file *database)
{
    if (!isTied(database) || tied(database)->kind != Kind::Database)
        return {};
    return tied(database)->identity;
}

void watchReads(sqlite3_file *database, ReadWatch watch, void *context)
{
    if (!isTied(database) || tied(database)->kind != Kind::Database)
        return;
    tied(database)->watchContext = context;
    tied(database)->watch = watch;
}

bool wroteInto(sqlite3_file *database)
{
    return isTied(database) && tied(database)->written;
}

void takeJournalAway(sqlite3_file *database, const QString &journal)
{
    if (!isTied(database))
        return;
    const QByteArray name = QFile::encodeName(journal);
    const std::lock_guard guard(registryMutex());
    if (tieBetween(name.constData(), tied(database), false) == Tie::Fits)
        setAside(journal);
}

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString madeUnder(const QString &name, const std::function<bool(const QByteArray &)> &make)
{
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? name : name + QStringLiteral("-%1").arg(n);
        if (make(QFile::encodeName(candidate)))
            return candidate;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

QString setAside(const QString &path)
{
    const QByteArray from = QFile::encodeName(path);
    const QString moved =
        madeUnder(path + QStringLiteral(".set-aside-") + stamp(), [&from](const QByteArray &to) {
            if (::link(from.constData(), to.constData()) != 0)
                return false;
            ::unlink(from.constData());
            return true;
        });
    if (moved.isEmpty())
        return {};
    syncFolderOf(path);
    return moved;
}

bool syncFolderOf(const QString &path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    const int error = errno;
    ::close(folder);
    errno = error;
    return synced;
}
