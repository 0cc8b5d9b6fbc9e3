/*
 * Enciphers text with AES-256-CBC and carries it as Base64 with the IV in front, and reverses both
 * steps. All enciphering and deciphering runs through RunCipher, which checks the sizes, drives
 * OpenSSL and appends to the caller's buffer. Encrypt uses that appending to place the cipher text
 * right behind the IV. Decrypt and DecryptIfPossible share DecryptBase64 and differ in how they
 * answer a failure.
 */
#include "platform/crypto/AesCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoErrors.h"
#include "platform/crypto/SecureRandom.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>

namespace Platform {

namespace {

// Frees the context on every way out of RunCipher, the throwing ones included.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// OpenSSL receives bare pointers and reads 32 key bytes and 16 IV bytes whatever the spans hold,
// so the sizes must be checked before it is called.
void CheckKeyAndIv(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != AesCipher::KeySize) {
        throw CryptographicException("The AES-256 key must be 32 bytes, got " + std::to_string(key.size()) + ".");
    }
    if (iv.size() != AesCipher::IvSize) {
        throw CryptographicException("The AES IV must be 16 bytes, got " + std::to_string(iv.size()) + ".");
    }
}

// Runs the cipher over `input` and appends the result to `out` (which must be a byte buffer).
template <class Buffer>
void RunCipher(bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key, std::span<const uint8_t> iv, Buffer& out) {
    CheckKeyAndIv(key, iv);
    // The EVP calls count in int. Leaving one block spare keeps both the cast below and the sum of
    // written and last within that range.
    if (input.size() > static_cast<size_t>(INT_MAX) - AesCipher::BlockSize) {
        throw CryptographicException("The text is too long to encipher.");
    }
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        throw CryptographicException("Could not create the cipher context.");
    }
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw CryptographicException("Could not initialise AES-256-CBC.");
    }
    const size_t start = out.size();
    // Makes room for the longest result, since padding adds 1 to 16 bytes. With a 16-byte IV
    // already in the buffer and 5 bytes of text, it grows to 37; the update writes 0 bytes, the
    // final step 16, and the last resize trims it to 32.
    out.resize(start + input.size() + AesCipher::BlockSize);
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + start;
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &written, input.data(), static_cast<int>(input.size())) != 1) {
        // Gives the caller back the buffer at its earlier length, without partial output.
        out.resize(start);
        throw CryptographicException(encrypt ? "Encryption failed." : "Decryption failed.");
    }
    int last = 0;
    // Enciphering writes the padded last block here. Deciphering checks and strips the padding
    // here, which is why this failure has its own message.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        out.resize(start);
        throw CryptographicException(encrypt ? "Encryption failed."
                                             : "Padding is invalid and cannot be removed (wrong key or damaged data).");
    }
    out.resize(start + static_cast<size_t>(written + last));
}

bool IsBlank(std::string_view s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

// Leaves '=' out, because LooksLikeBase64 strips the padding before it consults the table.
constexpr std::array<bool, 256> MakeBase64Table() {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = true;
    table['+'] = true;
    table['/'] = true;
    return table;
}

constexpr auto Base64Chars = MakeBase64Table();

// Decrypt once the Base64 test has passed.
std::string DecryptBase64(std::string_view cipherText, std::span<const uint8_t> key);

} // namespace

std::vector<uint8_t> AesCipher::EncryptCbc(std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    std::vector<uint8_t> out;
    RunCipher(true, plain, key, iv, out);
    return out;
}

std::vector<uint8_t> AesCipher::DecryptCbc(std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    std::vector<uint8_t> out;
    RunCipher(false, cipher, key, iv, out);
    return out;
}

std::string AesCipher::Encrypt(std::string_view plainText, std::span<const uint8_t> key) {
    uint8_t iv[IvSize];
    // A fresh IV for each call makes equal texts encipher differently under the same key.
    SecureRandom::Fill(iv);
    std::vector<uint8_t> buffer;
    // Matches the largest size RunCipher asks for, so the buffer is not reallocated while it is
    // filled.
    buffer.reserve(IvSize + plainText.size() + BlockSize);
    buffer.insert(buffer.end(), iv, iv + IvSize);
    RunCipher(true, Bytes(plainText), key, iv, buffer);
    return Base64::Encode(buffer);
}

std::string AesCipher::Decrypt(std::string_view cipherText, std::span<const uint8_t> key) {
    if (!LooksLikeBase64(cipherText)) {
        throw CryptoArgumentException(std::string(InvalidBase64Message), "cipherText");
    }
    return DecryptBase64(cipherText, key);
}

namespace {

std::string DecryptBase64(std::string_view cipherText, std::span<const uint8_t> key) {
    // This decode is stricter than LooksLikeBase64: "AB==" passes that test but fails here,
    // because B stands for 1 and its four unused bits must be zero.
    auto bytes = Base64::TryDecode(cipherText);
    if (!bytes) {
        std::exception_ptr cause;
        try {
            // Thrown and caught on the spot only to obtain an exception_ptr, which the outer
            // exception carries as its cause.
            throw FormatException("The text is not valid Base64.");
        } catch (...) {
            cause = std::current_exception();
        }
        throw CryptoArgumentException(std::string(AesCipher::InvalidBase64Message), "cipherText", cause);
    }
    // An IV alone is refused too, since even an empty text enciphers to one full block of padding.
    if (bytes->size() <= AesCipher::IvSize) {
        throw CryptographicException(std::string(AesCipher::TooShortMessage));
    }
    const std::span<const uint8_t> all(*bytes);
    std::string plain;
    RunCipher(false, all.subspan(AesCipher::IvSize), key, all.first(AesCipher::IvSize), plain);
    return plain;
}

} // namespace

std::string AesCipher::DecryptIfPossible(std::string_view input, std::span<const uint8_t> key) {
    // Plain JSON normally ends here, as characters such as '{' are outside the alphabet, so the
    // usual pass-through costs no exception. A key of the wrong size also returns the input,
    // through the catch below.
    if (!LooksLikeBase64(input)) {
        return std::string(input);
    }
    try {
        return DecryptBase64(input, key);
    } catch (const std::exception&) {
        return std::string(input);
    }
}

bool AesCipher::LooksLikeBase64(std::string_view s) {
    if (s.empty() || IsBlank(s) || s.size() % 4 != 0) {
        return false;
    }
    size_t end = s.size();
    size_t padding = 0;
    // Strips at most two '='. A third stays in the scanned range and fails the table, so "A===" is
    // refused.
    while (end > 0 && s[end - 1] == '=' && padding < 2) {
        --end;
        ++padding;
    }
    bool ok = true;
    for (size_t i = 0; i < end; ++i) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        ok &= Base64Chars[static_cast<unsigned char>(s[i])];
    }
    return ok;
}

} // namespace Platform
