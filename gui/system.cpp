/*
 * Answers the programs' questions and requests to the desktop through Qt and the xdg command-line
 * tools. Calls that need a screen, cursor or clipboard first check that a Qt application object
 * exists and fall back to zero, an empty result or false without it. Openers and the MIME query
 * validate their argument first, then under test scripts only log the request through the test
 * seam, and otherwise reach the desktop. Apart from the remembered cursor, the functions keep no
 * state between calls; InstanceLock holds its lock file from construction to destruction.
 */
#include "gui/system.h"

#include "gui/bitmap.h"
#include "gui/bitmap_impl.h"
#include "gui/test_seam.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

namespace gui {

namespace {
Cursor currentCursor = Cursor::Default;
}

// The shape is remembered even before a Qt application exists. Once one does, the loop empties
// Qt's override stack before at most one new entry goes on, so repeated calls cannot pile up
// overrides.
void SetCursor(Cursor cursor) {
  if (cursor == currentCursor) return;
  currentCursor = cursor;
  if (!QGuiApplication::instance()) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  if (cursor == Cursor::HourGlass) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Cursor GetCursor() { return currentCursor; }

namespace {
// Null while no application object exists, since Qt has no screens to give then; callers test for
// it.
QScreen* Screen() { return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr; }
}  // namespace

int ScreenWidth() {
  int width, height;
  // A scripted size wins over the real screen, so a test gets its size even where no screen
  // exists.
  if (test::ScriptedScreenSize(width, height)) return width;
  return Screen() ? Screen()->geometry().width() : 0;
}

int ScreenHeight() {
  int width, height;
  if (test::ScriptedScreenSize(width, height)) return height;
  return Screen() ? Screen()->geometry().height() : 0;
}

std::vector<DisplayMode> DisplayModes() {
  QScreen* s = Screen();
  if (!s) return {};
  // Adding 0.5 before the cast rounds the rate to the nearest whole number: 59.94 becomes 60.44
  // and then 60.
  return {DisplayMode{s->geometry().width(), s->geometry().height(), s->depth(),
                      static_cast<int>(s->refreshRate() + 0.5)}};
}

bool ChangeDisplayMode(const DisplayMode& mode, bool testOnly) {
  (void)testOnly;
  const std::vector<DisplayMode> modes = DisplayModes();
  // Equality covers all four fields, so the right size with another depth or frequency is still
  // refused.
  return !modes.empty() && modes.front() == mode;
}

namespace {
// What a test script sees of a request to the desktop instead of its effect.
void NoteAsked(test::Kind kind, const std::string& text) {
  test::Asked asked;
  asked.kind = kind;
  asked.text = text;
  test::Note(asked);
}
}  // namespace

bool OpenUrl(const std::string& url) {
  const QUrl u(QString::fromStdString(url));
  const QString scheme = u.scheme().toLower();
  // This check stands before the script branch, so a refused address returns false under a test
  // too and leaves no entry in the log.
  if (!u.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
  if (test::ScriptsActive()) {
    NoteAsked(test::Kind::Url, url);
    return true;
  }
  return QDesktopServices::openUrl(u);
}

namespace {
// Only a plain "type/subtype" reaches xdg-mime: nothing it could take for
// an option or a file.
bool IsMimeType(const std::string& type) {
  // Anchoring makes the whole text match, not a part of it. Both halves must start with a
  // lower-case letter or digit: "text/csv" passes, while "-x/csv" and "Text/csv" do not.
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern("[a-z0-9][a-z0-9.+-]*/[a-z0-9][a-z0-9.+-]*"));
  return type.size() <= 255 && pattern.match(QString::fromStdString(type)).hasMatch();
}
// Applies to each wait separately, so a query that hangs can hold the caller for longer than one
// timeout.
constexpr int kQueryTimeoutMs = 5000;
}  // namespace

std::string DefaultFileHandler(const std::string& mimeType) {
  if (!IsMimeType(mimeType)) return {};
  if (test::ScriptsActive()) {
    NoteAsked(test::Kind::FileHandler, mimeType);
    return test::ScriptedFileHandler();
  }
  QProcess query;
  query.start("xdg-mime", {"query", "default", QString::fromStdString(mimeType)}, QIODevice::ReadOnly);
  if (!query.waitForStarted(kQueryTimeoutMs) || !query.waitForFinished(kQueryTimeoutMs) ||
      query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
    // Also reached after a failed start or a timeout; the second wait lets the killed child end
    // before the QProcess is destroyed.
    query.kill();
    query.waitForFinished(kQueryTimeoutMs);
    return {};
  }
  // Keeps the first line only, without surrounding blanks and cut to 255 characters; no output
  // gives an empty string.
  const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput()).section('\n', 0, 0).trimmed();
  return answer.left(255).toStdString();
}

bool OpenLocalFile(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isAbsolute() || !file.isFile()) return false;
  if (test::ScriptsActive()) {
    NoteAsked(test::Kind::LocalFile, path);
    return true;
  }
  // An absolute path cannot be mistaken for one of xdg-open's options.
  return QProcess::startDetached("xdg-open", {file.absoluteFilePath()});
}

std::string CurrentDisplayName() {
  const QString platform = QGuiApplication::instance() ? QGuiApplication::platformName() : QString();
  // Without an application the platform is empty, and the result is a space followed by DISPLAY.
  QByteArray display = qgetenv(platform == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
  return platform.toStdString() + " " + display.toStdString();
}

InstanceLock::InstanceLock(const std::string& title, const std::string& display, const std::string& lockDir)
    : title_(title), display_(display) {
  QString dir = QString::fromStdString(lockDir);
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  // Title and display name the lock only through their hash: no path is
  // built from them.
  const QByteArray key =
      QCryptographicHash::hash(QByteArray::fromStdString(title + '\n' + display), QCryptographicHash::Sha1).toHex();
  // The newline between title and display keeps pairs apart that would otherwise join to the same
  // text, such as "ab" with "c" and "a" with "bc".
  const QString path = dir + "/vkt-instance-" + QString::fromLatin1(key) + ".lock";
  auto* lock = new QLockFile(path);
  // Zero turns off expiry by age; otherwise a second copy could take over the lock of one that has
  // been running for a long time.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    anotherRuns_ = lock->error() == QLockFile::LockFailedError;
    if (!anotherRuns_)
      std::fprintf(stderr, "The single-instance lock %s cannot be made; this copy runs without it.\n",
                   qPrintable(path));
  }
  // Kept even when locking failed, so the destructor has one case to handle; deleting a QLockFile
  // that holds no lock releases nothing.
  lock_ = lock;
}

void InstanceLock::SayWhyThisCopyEnds() const {
  std::fprintf(stderr, "%s runs already on this display (%s); this copy ends.\n", title_.c_str(), display_.c_str());
}

// The cast back to the real type is needed for the QLockFile destructor to run, which gives up the
// lock.
InstanceLock::~InstanceLock() { delete static_cast<QLockFile*>(lock_); }

bool CopyImageToClipboard(const Bitmap& image) {
  QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
  if (!clipboard || image.Empty()) return false;
  clipboard->setImage(detail::ImageOf(image));
  return true;
}

bool ClipboardImage(Bitmap& image) {
  QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
  if (!clipboard) return false;
  const QImage q = clipboard->image();
  if (q.isNull()) return false;
  // ImageOf gives access to the bitmap's own image, which is replaced here. The earlier returns
  // leave the caller's bitmap untouched.
  detail::ImageOf(image) = q.convertToFormat(QImage::Format_RGB32);
  return true;
}

}  // namespace gui
