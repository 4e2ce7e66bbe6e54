// The digest of a listing file, for its edition's Source line and the
// downloads' keys, with OpenSSL: apart from the other helpers of text.h,
// as the browser's import (which names no digest) has no OpenSSL.

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

#include "import/text.h"

namespace import {

std::string sha256hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
    throw std::runtime_error("the SHA-256 of the file cannot be computed");
  std::string hex;
  for (unsigned int i = 0; i < length; i++) {
    hex += "0123456789abcdef"[digest[i] >> 4];
    hex += "0123456789abcdef"[digest[i] & 15];
  }
  return hex;
}

}  // namespace import
