/*
 * Builds an X.509 certificate in memory with OpenSSL, signs it with the key it has just made and
 * writes both out as PEM. All the work happens in the constructor; afterwards the object holds
 * only the two paths, for a test to pass to a server or client. The folder must exist already,
 * because fopen creates files but no folders. A failed step that is checked ends the constructor
 * with a std::runtime_error.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Platform::Testing {

// A fresh self-signed certificate for 127.0.0.1 (EC P-256, one day), written as PEM files into
// `folder`: cert.pem (also usable as the CA file that trusts it) and key.pem. Made per test run,
// so no key sits in the tree.
struct SelfSignedCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;

    explicit SelfSignedCertificate(const std::filesystem::path& folder) : certificate(folder / "cert.pem"), key(folder / "key.pem") {
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x509 = X509_new();
        if (pkey == nullptr || x509 == nullptr) {
            throw std::runtime_error("OpenSSL could not make a key");
        }
        // The version field counts from zero, so 2 means X.509 v3, the version that carries
        // extensions.
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Validity starts 60 seconds back, so a peer whose clock runs slightly behind still
        // accepts it.
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
        X509_set_pubkey(x509, pkey);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x509, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
        // Clients match an IP address against subjectAltName; CA:TRUE and keyCertSign let the same
        // file act as its own trust anchor.
        for (const char* ext :
             {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE", "keyUsage=critical,digitalSignature,keyCertSign"}) {
            const std::string text(ext);
            const std::size_t eq = text.find('=');
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
            if (e == nullptr) {
                throw std::runtime_error("OpenSSL refused the extension " + text);
            }
            // X509_add_ext stores a copy, so the extension is freed here.
            X509_add_ext(x509, e, -1);
            X509_EXTENSION_free(e);
        }
        // The signature covers the fields set above, so signing comes last.
        if (X509_sign(x509, pkey, EVP_sha256()) == 0) {
            throw std::runtime_error("OpenSSL could not sign the certificate");
        }
        Write(certificate, [&](FILE* f) { return PEM_write_X509(f, x509); });
        Write(key, [&](FILE* f) { return PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr); });
        X509_free(x509);
        EVP_PKEY_free(pkey);
    }

private:
    template <class F>
    static void Write(const std::filesystem::path& path, F write) {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || write(file) == 0) {
            if (file != nullptr) {
                std::fclose(file);
            }
            throw std::runtime_error("Could not write " + path.string());
        }
        std::fclose(file);
    }
};

} // namespace Platform::Testing
