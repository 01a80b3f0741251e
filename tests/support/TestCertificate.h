#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace KestroTest {

// A fresh self-signed certificate (P-256) for 127.0.0.1 and localhost, for TLS servers in tests.
class TestCertificate {
public:
    TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* certificate() const { return m_certificate.get(); }
    EVP_PKEY* key() const { return m_key.get(); }
    // The certificate in PEM, to trust it as an authority.
    std::string Pem() const;

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
    };
    struct CertificateFree {
        void operator()(X509* certificate) const noexcept { X509_free(certificate); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> m_key;
    std::unique_ptr<X509, CertificateFree> m_certificate;
};

}  // namespace KestroTest
