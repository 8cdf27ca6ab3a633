#include "ui/MenuPanel.hpp"

#include "engine/core/ComponentRegistry.hpp"

URGE_COMPONENT(MenuPanel);

void MenuPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
}
