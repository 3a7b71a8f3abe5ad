#include "gui/toolkit_language.h"

#include "common/lang_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace gui {

namespace {
// Qt's translations come as qt_<code>.qm, which loads the module files
// (qtbase_<code>.qm) it names; the installed translator lives until the
// language changes again.
std::unique_ptr<QTranslator> installed;
}  // namespace

bool SetToolkitLanguage(const std::string& code) {
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (code == "en") return true;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QString::fromStdString(code)), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

const char* LangIndexCode() {
  switch (common::LangIndex) {
    case 1:
      return "ru";
    case 2:
      return "de";
    default:
      return "en";
  }
}

}  // namespace gui
