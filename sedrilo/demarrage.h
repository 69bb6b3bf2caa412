#pragma once
#include <memory>
class sedrilo;
// The start of the program: the identification window (its load reads the settings) and, once
// the identification matches, the main window loaded with its windows registered. Null when
// the program is to end (a mismatch, Quitter).
std::unique_ptr<sedrilo> demarrerSedrilo();
