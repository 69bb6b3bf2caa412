#pragma once
class kalvero;
// Registers every child window that the main window's menus open.
void enregistrerFenetres(kalvero &principale);
