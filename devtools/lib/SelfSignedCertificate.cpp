/*
 * Builds a short-lived key and certificate with OpenSSL, entirely in memory. The constructor fills
 * in all fields and signs last, and throws if a key, serial, extension or signature cannot be
 * made; Pem then exports the certificate as text.
 */
#include "devtools/lib/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace KestroDevtools {

namespace {

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("certificate: bad extension");
    // Adds a copy at the end of the list, so the extension made here still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    m_key.reset(EVP_EC_gen("P-256"));
    m_certificate.reset(X509_new());
    if (!m_key || !m_certificate) throw std::runtime_error("certificate: cannot make a key");
    X509* certificate = m_certificate.get();
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(certificate, 2);
    // A random serial: a client that met an earlier run's certificate must not confuse the two.
    unsigned char serial[8];
    if (RAND_bytes(serial, sizeof serial) != 1) throw std::runtime_error("certificate: no random serial");
    // Clears the top bit, so the serial is positive and fits eight bytes when encoded: 0xff
    // becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    // Starts a minute in the past, so a slightly slow clock does not reject it as not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, m_key.get());
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Marks it as an authority, so that a client can name it as its own trust anchor.
    AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The signature covers the fields above, so any change after this would invalidate it.
    if (!X509_sign(certificate, m_key.get(), EVP_sha256()))
        throw std::runtime_error("certificate: cannot sign");
}

std::string SelfSignedCertificate::Pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), m_certificate.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // Copies the text out before the BIO, which owns the buffer, is freed.
    return std::string(data, size_t(length));
}

}  // namespace KestroDevtools
