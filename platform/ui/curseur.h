#pragma once
// The mouse pointer of the whole program: one setting, not a stack, so that resetting it ends
// the hourglass of every window still at work.
namespace plat {
void curseurAttente();
void curseurNormal();
bool curseurEnAttente();
} // namespace plat
