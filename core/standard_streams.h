#pragma once
// The standard streams declared as <iostream> declares them, without its static initialiser.
// Library headers the program uses (CLI11's, Boost.Math's) include <iostream>; its initialiser
// builds the eight standard streams and the classic locale as the program starts: with the C++
// runtime linked in, about 900 KiB of resident memory and part of every start-up, though the
// program never writes to them (it writes with stdio, and the command line to streams of its
// own). Include this before such a header; the code of theirs that would use the standard
// streams (CLI11's default arguments of exit(), deprecated and retired options and timer,
// Boost.Math's instrumentation) is never called.
#include <istream>
#include <ostream>

// Only for GNU's C++ library, whose <iostream> this stands in for; elsewhere <iostream> is used.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
extern wistream wcin;
extern wostream wcout;
extern wostream wcerr;
extern wostream wclog;
}  // namespace std
#endif
