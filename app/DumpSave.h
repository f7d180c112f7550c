#pragma once
// --dump-save: prints every key of the save store and of the stored settings
// of the current data directory, one a line, for support and tests:
//     save  Money  int  10500
//     save  bimbaroB  int  1  (default)
//     save  livery-*  bool  false  (default)
//     save  lastdistance  float  (absent)
//     setting  StartCity  text  "Bandung"
// Every key the game knows is listed, stored or not: one it does not hold
// shows the default the game reads, or "(absent)" where the key has none
// (its absence means something, or it is read only beside another key).
// An item kind's "*" line stands for every item number not listed. Keys in
// byte order, save store first. Texts are quoted with C escapes; so is a
// key holding a space or a quote.
// The stores are only looked at: nothing is created, repaired, moved or
// written, beside them or anywhere in the data directory.

namespace app {

// Prints the dump to standard output and returns the exit code: 0, also
// when nothing has been stored yet; 1 when a store or a value is unreadable
// (what is wrong goes to standard error).
int DumpSave();

} // namespace app
