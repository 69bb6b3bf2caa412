#pragma once
// Registers every window that the sheets' menus open by name.
void enregistrerFenetresVestrane();
