/*
 * Turns the text of the codes file into levels, salts and digests and finds the level that a typed
 * entry opens. CheckTovaAccessCode reads the file anew at each call, ParseTovaCodes keeps its
 * well-formed lines, and MatchTovaCode hashes the entry with each line's salt until a digest
 * agrees. Nothing is kept between calls, and each failure on the way leads to level 0.
 */
#include "transfer/shell/tova_access_codes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>

#include "common/file_blocks.h"
#include "common/program_dir.h"

namespace transfer {

namespace {

// Counted without the line end; a longer line is skipped whole, not cut.
constexpr size_t kMaxLine = 256;
constexpr size_t kMaxSalt = 64;
constexpr size_t kMaxEntry = 64;
// Tested before each chunk is read, so the text may end up to 4095 bytes beyond it.
constexpr size_t kMaxFileBytes = 1u << 20;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// On false, out may already hold part of a digest, so the caller passes a fresh one for each line.
bool ParseLine(std::string_view line, TovaCodeLine& out) {
  if (line.empty() || line.size() > kMaxLine || line[0] == '#') return false;
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 3 || (f[0] != "1" && f[0] != "2")) return false;
  if (f[1].size() > kMaxSalt || f[2].size() != 2 * out.Digest.size()) return false;
  // Bytes above 127 fail one of the two comparisons whether char is signed or not.
  for (const char c : f[1]) {
    if (c <= ' ' || c > '~') return false;
  }
  // The length test above guarantees two digits for each byte: "4f" gives 4 << 4 | 15, which is
  // 79. A digit of -1 must be caught before the shift.
  for (size_t i = 0; i < out.Digest.size(); ++i) {
    const int hi = HexValue(f[2][2 * i]), lo = HexValue(f[2][2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.Digest[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  out.Level = f[0][0] - '0';
  out.Salt.assign(f[1]);
  return true;
}

// Hashes salt and code as one run of bytes without a separator: "s1" and "1234" give the digest of
// "s11234".
bool Sha256(const std::string& salt, std::string_view code, std::array<uint8_t, 32>& out) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx) return false;
  unsigned int length = 0;
  const bool ok = EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx, salt.data(), salt.size()) == 1 &&
                  EVP_DigestUpdate(ctx, code.data(), code.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx, out.data(), &length) == 1 && length == out.size();
  EVP_MD_CTX_free(ctx);
  return ok;
}

}  // namespace

std::vector<TovaCodeLine> ParseTovaCodes(std::string_view text) {
  std::vector<TovaCodeLine> codes;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end is still parsed, since substr with npos takes the rest; the
    // text then becomes empty and ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TovaCodeLine code{};
    if (ParseLine(line, code)) codes.push_back(std::move(code));
  }
  return codes;
}

int MatchTovaCode(const std::vector<TovaCodeLine>& codes, std::string_view entry) {
  if (entry.empty() || entry.size() > kMaxEntry) return 0;
  std::string upper(entry);
  // Only a to z are changed, independent of the locale; other bytes are hashed as typed.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  int granted = 0;
  // One pass for each level makes level 1 win wherever its line stands in the file. A digest that
  // cannot be computed counts as no match.
  for (int level = 1; level <= 2 && granted == 0; ++level) {
    for (const TovaCodeLine& code : codes) {
      if (code.Level != level) continue;
      std::array<uint8_t, 32> digest{};
      if (Sha256(code.Salt, upper, digest) &&
          CRYPTO_memcmp(digest.data(), code.Digest.data(), digest.size()) == 0) {
        granted = level;
        break;
      }
    }
  }
  // A plain memset could be dropped by the compiler, as the string is not used again.
  OPENSSL_cleanse(upper.data(), upper.size());
  return granted;
}

// If the file cannot be opened, the text stays empty, no line is parsed and the result is 0.
int CheckTovaAccessCode(std::string_view entry) {
  std::string text;
  const std::string path = common::ProgramFile(kTovaCodesFileName);
  if (std::FILE* f = common::OpenFileStreamForRead(path.c_str())) {
    char chunk[4096];
    for (size_t n; text.size() < kMaxFileBytes && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
      text.append(chunk, n);
    }
    std::fclose(f);
  }
  return MatchTovaCode(ParseTovaCodes(text), entry);
}

}  // namespace transfer
