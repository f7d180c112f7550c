#pragma once
// --dump-save: prints every key of the save store and of the stored settings
// of the current data directory, one a line, for support and tests:
//     save  Money  int  10500
//     save  lastposition  vector3  (12.5, 0, -340)
//     setting  StartCity  text  "Bandung"
// Stores in byte order of their keys, save store first. Texts are quoted
// with C escapes; so is a key holding a space or a quote.
// The stores are only looked at: no store is created, repaired, moved or
// written (SQLite may add its empty side files beside an existing one).

namespace app {

// Prints the dump to standard output and returns the exit code: 0, also
// when nothing has been stored yet; 1 when a store or a value is unreadable
// (what is wrong goes to standard error).
int DumpSave();

} // namespace app
