/*
 * Turns the text of a code file into a list of names, salts and digests, and tests typed digits by
 * hashing them with the salt of each line of that name. Installing a file replaces the global list
 * and registers CheckInstalled, through which IsServiceCode reaches it.
 */
#include "firmware/core/service_code_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

#include "common/file_blocks.h"
#include "firmware/core/service_code_check.h"

namespace firmware {

namespace {

constexpr std::size_t kMaxLine = 256;
constexpr std::size_t kMaxName = 32;
constexpr std::size_t kMaxSalt = 64;
constexpr std::size_t kMaxDigits = 15;

bool NameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
bool SaltChar(char c) { return c > ' ' && c <= '~'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Runs of blanks and tabs count as one separator. The results are views into line and hold only as
// long as its text does.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool ParseLine(std::string_view line, ServiceCodeLine& out) {
  if (line.size() > kMaxLine || line.empty() || line[0] == '#') return false;
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 3) return false;
  // The exact length of 64 is checked before the digit loop below, which reads up to index 63.
  if (f[0].size() > kMaxName || f[1].size() > kMaxSalt || f[2].size() != 64) return false;
  for (const char c : f[0])
    if (!NameChar(c)) return false;
  for (const char c : f[1])
    if (!SaltChar(c)) return false;
  // Two hex digits make one byte: "3f" gives 3 << 4 | 15 = 63. A bad digit can leave out.digest
  // partly filled, so callers use out only after true.
  for (std::size_t i = 0; i < 32; ++i) {
    const int hi = HexValue(f[2][2 * i]), lo = HexValue(f[2][2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.digest[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  out.name.assign(f[0]);
  out.salt.assign(f[1]);
  return true;
}

// Salt and digits are hashed back to back with no separator: salt "ab" and digits "12" hash as
// "ab12".
bool Sha256(const std::string& salt, const char* digits, std::array<std::uint8_t, 32>& out) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx) return false;
  unsigned int length = 0;
  const bool ok = EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx, salt.data(), salt.size()) == 1 &&
                  EVP_DigestUpdate(ctx, digits, std::strlen(digits)) == 1 &&
                  EVP_DigestFinal_ex(ctx, out.data(), &length) == 1 && length == out.size();
  EVP_MD_CTX_free(ctx);
  return ok;
}

// Global because the checker is a plain function pointer and cannot carry the list itself.
std::vector<ServiceCodeLine> InstalledCodes;

bool CheckInstalled(const char* name, const char* digits) {
  return MatchServiceCode(InstalledCodes, name, digits);
}

}  // namespace

std::vector<ServiceCodeLine> ParseServiceCodes(std::string_view text) {
  std::vector<ServiceCodeLine> codes;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is taken whole, and the emptied text then ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ServiceCodeLine code;
    if (ParseLine(line, code)) codes.push_back(std::move(code));
  }
  return codes;
}

bool MatchServiceCode(const std::vector<ServiceCodeLine>& codes, const char* name, const char* digits) {
  if (std::strlen(digits) == 0 || std::strlen(digits) > kMaxDigits) return false;
  for (const ServiceCodeLine& code : codes) {
    // Several lines may share a name; the search goes on after a mismatch or a failed hash.
    if (code.name != name) continue;
    std::array<std::uint8_t, 32> digest{};
    // CRYPTO_memcmp takes the same time wherever the digests differ.
    if (Sha256(code.salt, digits, digest) && CRYPTO_memcmp(digest.data(), code.digest.data(), digest.size()) == 0)
      return true;
  }
  return false;
}

int InstallServiceCodeFile(const std::string& path) {
  std::string text;
  if (std::FILE* f = common::OpenFileStreamForRead(path.c_str())) {
    char chunk[4096];
    // Reading stops at the end of the file or once 1 MiB is held; the rest is dropped.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && text.size() < (1u << 20);)
      text.append(chunk, n);
    std::fclose(f);
  }
  // An unreadable file leaves text empty, so codes installed earlier are dropped too.
  InstalledCodes = ParseServiceCodes(text);
  SetServiceCodeChecker(CheckInstalled);
  return static_cast<int>(InstalledCodes.size());
}

}  // namespace firmware
