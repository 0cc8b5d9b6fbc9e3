/*
 * Checks encoding, hashing, encryption and random bytes against published vectors, round trips and
 * malformed input. The cipher tests build on the others: encrypted text is one Base64 string whose
 * decoded bytes hold the IV and then the CBC blocks, so they use Base64 to take results apart and
 * to craft bad input. Fixed IVs appear where output or sizes are compared at block level, while
 * the text-level calls are expected to pick a new IV each time. Failures are told apart by
 * exception type and exact message.
 */
#include "platform/crypto/AesCipher.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoErrors.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <set>

using namespace Platform;

namespace {

// Reads two digits per byte. The i + 1 bound drops an unpaired last digit and also copes with
// empty input, where size() - 1 would wrap around. std::stoi throws if a pair does not start with
// a hex digit.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// Its 32 characters serve directly as the 32 key bytes AES-256 needs; they are not decoded as hex,
// which would give only 16.
const std::string Key = "0123456789abcdef0123456789abcdef";

// The span owns nothing. Key has static storage duration, so the bytes outlive each call made by
// the tests.
std::span<const uint8_t> KeyBytes() { return AesCipher::Bytes(Key); }

} // namespace

// ---------- Base64 ----------

TEST(Base64, Rfc4648VectorsBothWays) {
    // Covers the three possible remainders: one byte left over ends in "==", two end in "=", and
    // none needs no padding.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded) << plain;
        auto decoded = Base64::TryDecode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    // 769 bytes are 256 groups of three plus one, so the text also ends in padding. As 7 is odd, i
    // * 7 modulo 256 runs through all 256 byte values.
    std::vector<uint8_t> bytes(256 * 3 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7);
    }
    const std::string text = Base64::Encode(bytes);
    // The text is 1028 characters long, enough to expose an encoder that wraps its lines.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, StrictDecodeRejectsMalformedText) {
    // Besides wrong lengths, misplaced padding, whitespace and the URL-safe alphabet, this has
    // unused bits that are not zero. "Zg==" is the one spelling of "f"; in "Zh==" the h sets a bit
    // beyond that single byte, so a lenient decoder would accept two texts for the same data.
    const char* bad[] = {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zh==", "Zm9=", "Z=g="};
    for (const char* text : bad) {
        EXPECT_FALSE(Base64::TryDecode(text)) << text;
    }
    EXPECT_THROW(Base64::Decode("Zg="), FormatException);
}

// ---------- SHA-256 ----------

TEST(Sha256, FipsVectors) {
    // The 56-character input matters because the padding and length field no longer fit in its
    // 64-byte block, which forces a second one. The million-character input runs through many
    // blocks.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [input, hex] : vectors) {
        EXPECT_EQ(Sha256::HashHex(input), hex) << input.substr(0, 20);
        const auto digest = Sha256::Hash(input);
        EXPECT_EQ(std::vector<uint8_t>(digest.begin(), digest.end()), FromHex(hex));
    }
}

TEST(Sha256, LevelHashIsFirstFourBytesOfJsonPlusPosition) {
    // sha256('{"Waves":[]}12') = 4e58643b...
    EXPECT_EQ(Sha256::LevelHash(R"({"Waves":[]})", 12), "4e58643b");
    // The position is always appended, so an empty level at 0 is not the hash of "".
    EXPECT_EQ(Sha256::LevelHash("", 0), Sha256::HashHex("0").substr(0, 8));
    EXPECT_NE(Sha256::LevelHash("", 0), "e3b0c442");
}

// ---------- AES-256-CBC ----------

TEST(AesCipher, NistSp800_38aCbcAes256Vector) {
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                  "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    const auto cipher = AesCipher::EncryptCbc(plain, key, iv);
    // A whole number of blocks gets one full block of PKCS#7 padding after the NIST blocks.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    // Only the first 64 bytes have a published counterpart; the remaining 16 are the padding
    // block, which the decryption below checks.
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 64), expected);
    EXPECT_EQ(AesCipher::DecryptCbc(cipher, key, iv), plain);
}

TEST(AesCipher, PaddingLengthsRoundTrip) {
    const auto iv = FromHex("0f0e0d0c0b0a09080706050403020100");
    // The lengths sit on both sides of block edges. Padding is always added, so 15 bytes give 16,
    // but 16 give 32, as do 17; empty input still gives one block.
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        std::vector<uint8_t> plain(length, 0x5a);
        const auto cipher = AesCipher::EncryptCbc(plain, KeyBytes(), iv);
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(AesCipher::DecryptCbc(cipher, KeyBytes(), iv), plain) << length;
    }
}

TEST(AesCipher, TextRoundTripIsOneBase64LineWithFreshIv) {
    const std::string text = "{\"Name\":\"Сохранение\",\"Dash\":\"\u2013\"}";
    const std::string a = AesCipher::Encrypt(text, KeyBytes());
    const std::string b = AesCipher::Encrypt(text, KeyBytes());
    // Same text and same key must give different output, which holds only if each call uses its
    // own IV.
    EXPECT_NE(a, b);
    EXPECT_TRUE(AesCipher::LooksLikeBase64(a));
    EXPECT_EQ(a.find('\n'), std::string::npos);
    EXPECT_EQ(AesCipher::Decrypt(a, KeyBytes()), text);
    EXPECT_EQ(AesCipher::Decrypt(b, KeyBytes()), text);

    // Layout: IV (16 bytes) || CBC cipher text of the UTF-8 bytes.
    const auto bytes = Base64::Decode(a);
    // Must be a fatal check: first(16) and subspan(16) below have undefined behaviour on a shorter
    // span.
    ASSERT_GT(bytes.size(), 16u);
    const std::span<const uint8_t> all(bytes);
    const auto plain = AesCipher::DecryptCbc(all.subspan(16), KeyBytes(), all.first(16));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
}

TEST(AesCipher, DecryptErrorsCarryTheExactTexts) {
    // The literal is split because a hex escape takes in as many hex digits as follow; joined up,
    // the 6 and 4 would become part of \x91. The three bytes are the UTF-8 form of a non-breaking
    // hyphen, not an ASCII one.
    EXPECT_EQ(AesCipher::InvalidBase64Message, "Input is not a valid Base\xE2\x80\x91"
                                               "64 string.");
    EXPECT_EQ(AesCipher::TooShortMessage, "Cipher text too short \xE2\x80\x93 IV is missing.");

    for (const char* notBase64 : {"{\"a\":1}", "", "   ", "abc", "ab!d"}) {
        try {
            AesCipher::Decrypt(notBase64, KeyBytes());
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining
            // inputs are still tried; an exception of an unrelated type escapes the catch and
            // fails the test.
            ADD_FAILURE() << "no error for " << notBase64;
        } catch (const CryptoArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), AesCipher::InvalidBase64Message);
            EXPECT_EQ(e.ParamName(), "cipherText");
        }
    }
    // Passes the Base64 test but fails the strict conversion: the cause is attached.
    try {
        AesCipher::Decrypt("Zh==", KeyBytes());
        ADD_FAILURE();
    } catch (const CryptoArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), AesCipher::InvalidBase64Message);
        EXPECT_TRUE(e.Inner());
    }
    // Exactly 16 decoded bytes: only an IV.
    const std::string sixteen = Base64::Encode(std::string(16, 'x'));
    try {
        AesCipher::Decrypt(sixteen, KeyBytes());
        ADD_FAILURE();
    } catch (const CryptographicException& e) {
        EXPECT_EQ(std::string(e.what()), AesCipher::TooShortMessage);
    }
}

TEST(AesCipher, WrongKeyOrDamageIsACryptographicError) {
    const std::string cipher = AesCipher::Encrypt("secret payload", KeyBytes());
    const std::string otherKey = "ffffffffffffffffffffffffffffffff";
    // A wrong key almost always breaks the padding; if it happens not to, the text differs.
    try {
        // Both outcomes are accepted because the IV differs from run to run. A last decrypted byte
        // of 1 already counts as valid padding, so about one wrong key in 256 gets through and
        // yields other text.
        EXPECT_NE(AesCipher::Decrypt(cipher, AesCipher::Bytes(otherKey)), "secret payload");
    } catch (const CryptographicException&) {}
    // Nine bytes are no AES key length. Both directions must refuse the key rather than pad or cut
    // it.
    EXPECT_THROW(AesCipher::Encrypt("x", AesCipher::Bytes("short key")), CryptographicException);
    EXPECT_THROW(AesCipher::Decrypt(cipher, AesCipher::Bytes("short key")), CryptographicException);
}

TEST(AesCipher, DecryptIfPossiblePassesAnythingItCannotDecipher) {
    const std::string plainJson = R"({"Session":{"Value":3}})";
    EXPECT_EQ(AesCipher::DecryptIfPossible(plainJson, KeyBytes()), plainJson);
    EXPECT_EQ(AesCipher::DecryptIfPossible("", KeyBytes()), "");
    // "QUJD" decodes to three bytes, fewer than the 16 of an IV, so the text comes back as it was.
    EXPECT_EQ(AesCipher::DecryptIfPossible("QUJD", KeyBytes()), "QUJD"); // too short
    // Base64-looking, 32 bytes, but random: the padding check fails (or gives garbage, never the input).
    const std::string looksCiphered = Base64::Encode(std::string(32, '\x11'));
    // The 32 bytes split into an IV and one block. Key and bytes are both fixed, so the outcome is
    // the same on each run.
    const std::string result = AesCipher::DecryptIfPossible(looksCiphered, KeyBytes());
    EXPECT_EQ(result, looksCiphered);
    const std::string cipher = AesCipher::Encrypt(plainJson, KeyBytes());
    EXPECT_EQ(AesCipher::DecryptIfPossible(cipher, KeyBytes()), plainJson);
}

TEST(AesCipher, LooksLikeBase64Table) {
    // This is a test of shape only: a non-blank text, a length divisible by four, the standard
    // alphabet and at most two "=" at the end. Four spaces have a fitting length and still fail.
    // Passing does not promise that decoding works, as "Zh==" shows in the error test.
    const std::pair<const char*, bool> cases[] = {
        {"", false},     {"    ", false},   {"\t\n\r ", false}, {"QUJD", true},   {"QUI=", true},
        {"QQ==", true},  {"Q===", false},   {"QUJ", false},     {"QUJDR", false}, {"{\"a\":1}", false},
        {"QU D", false}, {"QUJD\n", false}, {"Q=JD", false},    {"++//", true},   {"ab-_", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(AesCipher::LooksLikeBase64(text), expected) << '"' << text << '"';
    }
}

TEST(SecureRandom, FillsEveryRequestedByteAndDiffersBetweenCalls) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 8; ++i) {
        seen.insert(SecureRandom::Bytes(16));
    }
    // A repeated result would collapse in the set and leave fewer than eight entries.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_TRUE(SecureRandom::Bytes(0).empty());
    // Over many bytes every value shows up: nothing is left zero-filled.
    const auto many = SecureRandom::Bytes(1 << 16);
    std::set<uint8_t> values(many.begin(), many.end());
    // With 65536 random bytes, the chance that a given value is absent is about e to the power of
    // -256, so this does not fail by bad luck.
    EXPECT_EQ(values.size(), 256u);
}
