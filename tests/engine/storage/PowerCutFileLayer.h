#pragma once
// A SQLite file layer that lets a test cut the power. Installed in a
// writing child, it passes every call to the system's layer and, at each
// flush of a file, keeps a copy of the file as it then stands beside it
// ("save.db-wal.flushed"). A file it opened that was never flushed is noted
// as new ("save.db-wal.unflushed"). After the child is killed,
// CutPower() puts each file back to its last flush, or removes it when it
// was never flushed: everything a disk may still have held only in its
// cache is gone, as after a real power cut. A deleted file comes back with
// its last flushed copy unless a flush came after the deletion (the
// directory's changes reach the disk with the next flush).
//
// This is the harshest cut a disk can make that still keeps its promise
// to flush. A real one may keep some unflushed writes too; SQLite's WAL
// checksums are there for those, and the crash test covers kills without
// a cut.

#include <filesystem>

namespace powercut {

// Makes the layer SQLite's default file layer in this process. Call it in
// the child, before the store opens.
void Install();

// Back to the last flush: every file in `dir` the layer saw, and the shared
// memory files, which are never flushed. Call it when no process has the
// files open.
void CutPower(const std::filesystem::path& dir);

} // namespace powercut
