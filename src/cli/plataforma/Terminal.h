#pragma once

// What zukcli needs from the terminal and the operating system's stop requests, one file per
// system (TerminalPosix.cpp, TerminalWindows.cpp). Plain C++ only, no Qt, so that the Windows
// file can be compiled on its own by a cross compiler.

#include <cstdio>
#include <string>

namespace zuk::cli::terminal {

// The stream is a terminal (a console on Windows), not a file or a pipe.
bool EhTerminal(std::FILE* fluxo);

// Columns of the terminal behind the stream; 80 when unknown.
int Largura(std::FILE* fluxo);

// Shows the question on stderr and reads one line from stdin with the echo off; the echo comes
// back afterwards, and also when the user stops the program at the prompt (Ctrl-C, a closed
// terminal). Returns the line without its end, in UTF-8.
std::string LerSemEco(const char* pergunta);

// A closed pipe never ends the process: a write to it fails and is handled where it happens.
void IgnorarPipeFechado();

// From here on the requests to stop (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl-C, Ctrl-Break
// and the console being closed) call aoPedir with the signal's number (SIGINT for Ctrl-C and
// Ctrl-Break, SIGTERM otherwise); a second request ends the process at once, as the first
// would have without this. A request the caller ignores (nohup) stays ignored.
void PararNoPedido(void (*aoPedir)(int sinal));

} // namespace zuk::cli::terminal
