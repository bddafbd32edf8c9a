/*
 * Puts a layer between SQLite and its unix file system that refuses growth while a flag is set.
 * Open places our File in front of the real one, and SQLite's later calls go through the Methods
 * table to that real file. Only Write and ShmMap look at the flag first. The flag and the
 * registered file system are shared statics, so one FullDisk may live at a time, with databases
 * opened after it is made and closed before it goes.
 */
#include "FullDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace dots::testing {

namespace {

bool full = false;

// Looked up by name, because the default file system is ours while a FullDisk lives and would call
// itself.
sqlite3_vfs* Real() { return sqlite3_vfs_find("unix"); }

// Our file, followed in memory by the real one.
struct File {
  // Has to stay the first member: SQLite hands back a pointer to it, which is cast to the whole
  // File.
  sqlite3_file base;
  sqlite3_file* real;
  const char* name;  // SQLite keeps it alive until the file is closed
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return RealOf(f)->pMethods->xRead(RealOf(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  // Only a write that ends past the present size is refused. In a file of 8192 bytes, 4096 bytes
  // at offset 4096 still fit, while the same write at 8192 fails. A size that cannot be read
  // counts as growth.
  if (full && (RealOf(f)->pMethods->xFileSize(RealOf(f), &size) != SQLITE_OK || offset + amount > size)) {
    return SQLITE_FULL;
  }
  return RealOf(f)->pMethods->xWrite(RealOf(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int regionBytes, int extend, void volatile** out) {
  // The real file system grows the shared-memory file itself, so its size
  // tells whether this map would need new blocks.
  struct stat status {};
  const std::string shared = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
  // Regions count from 0, so region 1 with 32768 bytes each needs a file of 65536.
  const long long needed = static_cast<long long>(region + 1) * regionBytes;
  // Without extend the caller asks only for what exists, so the call goes through. A failed stat
  // is taken as a file still to be created, which needs space as well.
  if (full && extend && (::stat(shared.c_str(), &status) != 0 || status.st_size < needed)) {
    *out = nullptr;
    return SQLITE_IOERR_SHMSIZE;
  }
  return RealOf(f)->pMethods->xShmMap(RealOf(f), region, regionBytes, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int count, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, count, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are present; with a lower number
// it would not use them all.
const sqlite3_io_methods Methods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<File*>(file);
  // The real file's structure starts right behind ours, in the room that szOsFile asks SQLite to
  // provide.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  ours->name = name;
  ours->base.pMethods = nullptr;
  const int code = Real()->xOpen(Real(), name, ours->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Ours therefore follows
  // the real file, so that it is closed exactly when it needs to be.
  if (ours->real->pMethods != nullptr) ours->base.pMethods = &Methods;
  return code;
}

// SQLite keeps a pointer to this while it is registered, so it cannot be a local.
sqlite3_vfs vfs;

}  // namespace

FullDisk::FullDisk() {
  // The copy keeps the unix entries that are not replaced below, such as deleting files and
  // telling the time.
  vfs = *Real();
  vfs.pNext = nullptr;
  vfs.zName = "dots-full-disk";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
  vfs.xOpen = Open;
  full = false;
  // The 1 makes it the default, so code that names no file system gets this one.
  sqlite3_vfs_register(&vfs, 1);
}

FullDisk::~FullDisk() {
  sqlite3_vfs_unregister(&vfs);
  full = false;
}

void FullDisk::SetFull(bool isFull) { full = isFull; }

}  // namespace dots::testing
