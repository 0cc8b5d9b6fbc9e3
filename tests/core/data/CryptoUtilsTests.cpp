/*
 * Pins the save cipher from both ends: a text goes through AES-256-CBC under a 16-byte IV, the IV
 * is put in front, and the whole becomes one Base64 text. Helpers build such texts straight from
 * the platform cipher, so Decrypt and Encrypt are each checked against the format and not merely
 * against each other. Decrypt reports bad input through distinct exception types, while
 * DecryptIfPossible hands such input back. The last tests hold the Base64 check and the rules for
 * key texts.
 */
#include "core/data/CryptoUtils.h"
#include "platform/crypto/AesCipher.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

using Veltrane::Core::CryptoArgumentNullException;
using Veltrane::Core::CryptoUtils;

namespace {

// The texts as UTF-8 bytes: U+2011 is E2 80 91, U+2013 is E2 80 93.
const std::string InvalidBase64 = "Input is not a valid Base\xE2\x80\x91"
                                  "64 string.";
// The literal above is cut in two because a hex escape takes in every hex digit after it, so 64
// would join \x91; here the space ends \x93.
const std::string TooShort = "Cipher text too short \xE2\x80\x93 IV is missing.";

// Counts up from first, so Bytes(16, 0x40) is 0x40 to 0x4F; the cast wraps past 255 back to 0.
std::vector<uint8_t> Bytes(size_t count, uint8_t first = 0) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// IV || AES-256-CBC(text) with a fixed IV, as any reader of the format would make it.
std::string FixedCipherText(const std::string& text, std::span<const uint8_t> key) {
    const auto iv = Bytes(16, 0x40);
    auto cipher = Platform::AesCipher::EncryptCbc(Platform::AesCipher::Bytes(text), key, iv);
    // The IV must come first, since the reader takes the leading 16 bytes as IV and the rest as
    // cipher text.
    std::vector<uint8_t> all(iv);
    all.insert(all.end(), cipher.begin(), cipher.end());
    return Platform::Base64::Encode(all);
}

// 32 ASCII characters make this a valid key, and its capitals keep it different from the shipped
// one, which is lowercase.
const std::string OtherKey = "0123456789abcdef0123456789ABCDEF";

} // namespace

TEST(CryptoUtils, DecryptFailuresCarryTheExactTextsAndParameters) {
    struct Case {
        const char* name;
        std::optional<std::string> input;
        std::string message; // empty: the cipher's own text
        std::string param;   // empty: not an argument error
        bool hasCause;
        bool cryptographic;
    };
    // With IV, keys and text constant, the wrong-key row meets bad padding in every run; a random
    // IV would let about one run in 256 end in padding that looks valid. 16 bytes are all IV with
    // no cipher block, so they count as too short just like 3.
    const std::vector<Case> cases = {
        {"absent", std::nullopt, "", "cipherText", false, false},
        {"plain JSON", std::string(R"({"Session":1})"), InvalidBase64, "cipherText", false, false},
        {"length not a multiple of 4", std::string("QUJD="), InvalidBase64, "cipherText", false, false},
        // Passes the Base64 test but has non-zero unused bits, so the conversion fails.
        {"conversion fails", std::string("AB=="), InvalidBase64, "cipherText", true, false},
        {"exactly 16 bytes", Platform::Base64::Encode(Bytes(16)), TooShort, "", false, true},
        {"fewer than 16 bytes", Platform::Base64::Encode(Bytes(3)), TooShort, "", false, true},
        {"wrong key", FixedCipherText(R"({"Session":1})", CryptoUtils::KeyBytes(OtherKey)), "", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps an absent text apart from an empty one; the view borrows from c.input, which
        // outlives the call.
        std::optional<std::string_view> input;
        if (c.input) input = *c.input;
        try {
            CryptoUtils::Decrypt(input);
            ADD_FAILURE() << "no error";
        } catch (const CryptoArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
            EXPECT_FALSE(c.cryptographic);
        } catch (const Platform::CryptoArgumentException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.ParamName(), c.param);
            // An inner error is expected where the Base64 conversion itself failed; a text refused
            // by the check before it has no cause to carry.
            EXPECT_EQ(e.Inner() != nullptr, c.hasCause);
            EXPECT_FALSE(c.cryptographic);
        } catch (const Platform::CryptographicException& e) {
            EXPECT_TRUE(c.cryptographic);
            if (!c.message.empty()) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
    }
}

TEST(CryptoUtils, EncryptNeedsAText) {
    try {
        CryptoUtils::Encrypt(std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const CryptoArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "plainText");
    }
    const std::string shortKey = "too short";
    // Nine characters give nine bytes, where AES-256 needs 32.
    EXPECT_THROW(CryptoUtils::Encrypt("x", CryptoUtils::KeyBytes(shortKey)), Platform::CryptographicException);
}

TEST(CryptoUtils, TwoEncryptionsOfOneTextDifferAndBothDecrypt) {
    const std::string text = R"({"FirstOpen":"2025-03-01T09:30:00Z","Названия":"кириллица","Session":{"Value":1}})";
    const std::string first = CryptoUtils::Encrypt(text);
    const std::string second = CryptoUtils::Encrypt(text);
    EXPECT_NE(first, second);
    for (const std::string* cipher : {&first, &second}) {
        EXPECT_TRUE(CryptoUtils::LooksLikeBase64(*cipher));
        EXPECT_EQ(cipher->find('\n'), std::string::npos);
        EXPECT_EQ(CryptoUtils::Decrypt(*cipher), text);
        // IV, then whole blocks of cipher text (PKCS#7 always pads).
        const auto decoded = Platform::Base64::Decode(*cipher);
        // 20 bytes of text give 16 + 2 * 16 = 48, and 32 bytes give 16 + 3 * 16 = 64, as a text of
        // whole blocks gains a full block of padding.
        EXPECT_EQ(decoded.size(), 16 + (text.size() / 16 + 1) * 16);
    }
    // The IVs differ, not only the cipher texts.
    const auto a = Platform::Base64::Decode(first);
    const auto b = Platform::Base64::Decode(second);
    EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 16), std::vector<uint8_t>(b.begin(), b.begin() + 16));
}

TEST(CryptoUtils, TheFormatIsIvFollowedByCbcCipherTextUnderTheDefaultKey) {
    const std::string text = R"({"MainLevelsCompleted":3})";
    // Made by hand from the format: our reader reads it.
    EXPECT_EQ(CryptoUtils::Decrypt(FixedCipherText(text, CryptoUtils::GetDefaultKey())), text);
    // Made by us: read by hand.
    const auto decoded = Platform::Base64::Decode(CryptoUtils::Encrypt(text));
    // Both parts are views into decoded, which has to stay alive until DecryptCbc returns.
    const std::span<const uint8_t> all(decoded);
    const auto plain = Platform::AesCipher::DecryptCbc(all.subspan(16), CryptoUtils::GetDefaultKey(), all.first(16));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
}

TEST(CryptoUtils, DecryptIfPossibleReturnsWhatDoesNotDecipherUnchanged) {
    const std::string json = R"({"Session":{"Value":4}})";
    const std::string cipher = CryptoUtils::Encrypt(json);
    const std::string badPadding = FixedCipherText(json, CryptoUtils::KeyBytes(OtherKey));
    const std::string sixteen = Platform::Base64::Encode(Bytes(16));
    struct Case {
        std::string input;
        std::string expected;
    };
    // The JSON has 23 bytes, so its cipher is 16 + 32 = 48 bytes or 64 characters. Cutting 4
    // characters leaves 60, still a multiple of 4 that passes the Base64 check, but 45 bytes whose
    // cipher part is no longer whole blocks.
    const std::vector<Case> cases = {
        {json, json}, // plain JSON passes through
        {"", ""},
        {"   ", "   "},
        {cipher, json},
        {badPadding, badPadding},                                                   // looks like Base64, deciphers with bad padding
        {sixteen, sixteen},                                                         // IV only
        {cipher.substr(0, cipher.size() - 4), cipher.substr(0, cipher.size() - 4)}, // truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CryptoUtils::DecryptIfPossible(c.input), c.expected) << c.input;
    }
    EXPECT_EQ(CryptoUtils::DecryptIfPossible(std::nullopt), "");
    // The right key, given explicitly.
    EXPECT_EQ(CryptoUtils::DecryptIfPossible(FixedCipherText(json, CryptoUtils::KeyBytes(OtherKey)), CryptoUtils::KeyBytes(OtherKey)),
              json);
}

TEST(CryptoUtils, Base64TestAgreesWithItsPattern) {
    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false}, {"", false},       {"    ", false},    {"\t\n\r ", false}, {"abc", false},  {"abcd", true},
        {"ab+/", true},        {"abc=", true},    {"ab==", true},     {"a===", false},    {"ab=c", false}, {"ab c", false},
        {"{\"a\":1}", false},  {"abcd\n", false}, {"abcdefgh", true}, {"ab-_", false},    {"====", false},
    };
    for (const auto& c : cases) {
        std::optional<std::string_view> view;
        if (c.text) view = *c.text;
        EXPECT_EQ(CryptoUtils::LooksLikeBase64(view), c.expected) << (c.text ? *c.text : "(absent)");
        // The pattern is compared just where the length and blank rules are already met: "abcd\n"
        // has 5 characters and four spaces are blank, so neither is put to the regex.
        if (c.text && !c.text->empty() && c.text->size() % 4 == 0 && c.text->find_first_not_of(" \t\n\r") != std::string::npos) {
            EXPECT_EQ(std::regex_match(*c.text, CryptoUtils::Base64Regex()), c.expected) << *c.text;
        }
    }
}

TEST(CryptoUtils, TheShippedKeyIs32LowercaseHexDigits) {
    EXPECT_EQ(CryptoUtils::DefaultKeyText.size(), 32u);
    EXPECT_TRUE(std::regex_match(std::string(CryptoUtils::DefaultKeyText), std::regex("^[0-9a-f]{32}$")));
    const auto key = CryptoUtils::GetDefaultKey();
    ASSERT_EQ(key.size(), 32u);
    // The key is the characters themselves, 32 bytes for 32 digits; decoding them as hex would
    // give 16, half of what AES-256 takes.
    EXPECT_EQ(std::string(key.begin(), key.end()), CryptoUtils::DefaultKeyText);

    struct Case {
        std::string text;
        bool valid;
    };
    // Lengths 31 and 33 are refused on either side of 32, and the last row shows that a control
    // character is refused even at the right length.
    const std::vector<Case> cases = {
        {std::string(CryptoUtils::DefaultKeyText), true},
        {OtherKey, true},
        {"", false},
        {OtherKey.substr(1), false},
        {OtherKey + "0", false},
        {"0123456789abcdef0123456789abcde\xC3\xA9", false}, // 32 bytes, but not ASCII
        {std::string(31, 'a') + "\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CryptoUtils::IsValidKeyText(c.text), c.valid) << c.text;
    }
}
