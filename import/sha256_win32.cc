// The digest of a listing file for the Windows build of listing-edition,
// with Windows' own CNG (bcrypt.dll, part of every Windows since Vista):
// there is no OpenSSL for the cross build, and the program needs no DLL
// beyond the system's.

#include <windows.h>
#include <bcrypt.h>

#include <stdexcept>
#include <algorithm>
#include <string>

#include "import/text.h"

namespace import {

std::string sha256hex(std::string_view bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0)
    throw std::runtime_error("the SHA-256 of the file cannot be computed");
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32];
  bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  // BCryptHashData takes a ULONG at a time: a file past 4 GB in pieces.
  for (size_t done = 0; ok && done < bytes.size();) {
    ULONG n = static_cast<ULONG>(std::min<size_t>(bytes.size() - done, 1u << 30));
    ok = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)), n,
                        0) == 0;
    done += n;
  }
  ok = ok && BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) throw std::runtime_error("the SHA-256 of the file cannot be computed");
  std::string hex;
  for (unsigned char c : digest) {
    hex += "0123456789abcdef"[c >> 4];
    hex += "0123456789abcdef"[c & 15];
  }
  return hex;
}

}  // namespace import
