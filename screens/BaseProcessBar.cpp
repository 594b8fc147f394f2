/*
 * Gives each bar setter an empty body, so a bar that draws only some values can ignore the rest.
 */
#include "screens/BaseProcessBar.h"

namespace game {

void BaseProcessBar::SetMaxValue(float) {}
void BaseProcessBar::SetProcessBarValue(float) {}
void BaseProcessBar::SetTxHp(int) {}
void BaseProcessBar::SetTxMaxHp(int) {}
void BaseProcessBar::SetMaxValue(double) {}
void BaseProcessBar::SetProcessBarValue(double) {}

}  // namespace game
