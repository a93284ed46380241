/*
 * Computes MD5 and HMAC-MD5 through OpenSSL and hands the raw digest to hex, which spells it as
 * text.
 */
#include "engine/formats/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {
namespace {
std::string hex(const unsigned char* d, unsigned n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        // The high four bits come first and leading zeros stay, so byte 0x0a becomes "0a" and the
        // length is always 2 * n.
        s += digits[d[i] >> 4];
        s += digits[d[i] & 15];
    }
    return s;
}
}  // namespace

std::string md5Hex(std::string_view bytes) {
    // The buffer fits any OpenSSL digest; n receives the length really used, 16 for MD5.
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    return hex(d, n);
}

std::string hmacMd5Hex(std::string_view key, std::string_view bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d, &n);
    return hex(d, n);
}

}  // namespace engine
