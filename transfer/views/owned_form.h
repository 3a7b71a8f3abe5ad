// Result and graph windows are created owned by the application, so that
// closing one with the Free action frees it; null when the window cannot be
// created (the caller reports error 24).
#pragma once

#include <exception>

#include "gui/application.h"

namespace transfer {

template <typename T>
T* CreateOwnedForm() {
  gui::Application* app = gui::Application::Instance();
  if (!app) return nullptr;
  try {
    return app->CreateForm<T>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace transfer
