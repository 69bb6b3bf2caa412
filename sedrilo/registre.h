#pragma once
class sedrilo;
// Registers every child window that the main window's menus open.
void enregistrerFenetres(sedrilo &principale);
