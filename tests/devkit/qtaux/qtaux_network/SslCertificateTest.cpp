/*
 * Covers making a self-signed certificate, loading a certificate and key from PEM, the value type
 * that holds the pair, and the texts for SSL errors. Results are checked through Qt's classes and,
 * where those do not show enough, by parsing the PEM again with OpenSSL. The helpers make
 * deliberately unsuitable keys: one from another pair, or the shared certificate's own key under a
 * pass phrase. Most tests reuse the one shared certificate, because making an RSA key of 4096 bits
 * is slow; those that need fresh objects use EC keys where they can.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <QSslError>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "SslCertificate.h"
#include "SslErrorText.h"
#include "impl/OpenSslCertificateAndKey.h"

namespace {

QByteArray bioText(BIO *bio)
{
    // OpenSSL returns a pointer into the BIO's own memory. The returned array copies the bytes, so
    // the caller may free the BIO afterwards.
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, length);
}

// A key of another pair, as PEM; encrypted with the pass phrase when given.
QByteArray otherKeyPem(const QByteArray &passPhrase = QByteArray())
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "prime256v1");
    BIO *bio = BIO_new(BIO_s_mem());
    // Without a cipher the key is written as plain text and the pass phrase arguments have no
    // effect. With one, the length is passed explicitly, so the phrase need not end at a NUL byte.
    PEM_write_bio_PrivateKey(bio, key, passPhrase.isEmpty() ? nullptr : EVP_aes_256_cbc(),
                             reinterpret_cast<const unsigned char *>(passPhrase.constData()),
                             int(passPhrase.size()), nullptr, nullptr);
    const QByteArray pem = bioText(bio);
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

// The key of the shared certificate, encrypted under the pass phrase.
QByteArray encryptedKeyPem(const QByteArray &passPhrase)
{
    const QByteArray plainPem = network_test::selfSignedCertificate().privateKey().toPem();
    // This BIO reads straight from the array without copying it, so plainPem has to outlive it.
    BIO *in = BIO_new_mem_buf(plainPem.constData(), int(plainPem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(out, key, EVP_aes_256_cbc(),
                             reinterpret_cast<const unsigned char *>(passPhrase.constData()),
                             int(passPhrase.size()), nullptr, nullptr);
    const QByteArray pem = bioText(out);
    BIO_free(out);
    EVP_PKEY_free(key);
    BIO_free(in);
    return pem;
}

bool joinedContains(const QStringList &lines, const char *fragment)
{
    // OpenSSL may report several errors for one failure, so the fragment may stand in any line.
    // The newline between them keeps a match from being formed out of the end of one line and the
    // start of the next.
    return lines.join(QLatin1Char('\n')).contains(QLatin1String(fragment));
}

} // namespace

TEST(SslCertificateTest, SelfSignedCertificate)
{
    // Starts with an old entry to show that a successful call empties the list, and does not
    // merely add nothing to it.
    QStringList errors {QStringLiteral("stale")};
    const SslCertificate made = createSelfSignedSslCertificate(&errors);
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(errors.isEmpty());
    const QSslCertificate certificate = made.certificate();
    EXPECT_TRUE(certificate.subjectInfo(QSslCertificate::CommonName).isEmpty());
    EXPECT_TRUE(certificate.issuerInfo(QSslCertificate::CommonName).isEmpty());
    EXPECT_TRUE(certificate.issuerDisplayName().isEmpty());
    EXPECT_EQ(certificate.version(), QByteArray("1"));
    EXPECT_EQ(made.privateKey().algorithm(), QSsl::Rsa);
    EXPECT_EQ(made.privateKey().length(), 4096);
    EXPECT_EQ(made.privateKey().type(), QSsl::PrivateKey);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The certificate was made a moment before the clock is read here, and its times hold whole
    // seconds, so the start may differ a little from now.
    EXPECT_LE(qAbs(certificate.effectiveDate().secsTo(now)), 120);
    // 94,608,000 seconds are 1,095 days of 86,400 seconds, measured from the start of validity and
    // not from the current time.
    EXPECT_EQ(certificate.effectiveDate().secsTo(certificate.expiryDate()), 94608000);

    // The signature verifies with the certificate's own key.
    const QByteArray pem = certificate.toPem();
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    X509 *x509 = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    ASSERT_NE(x509, nullptr);
    EXPECT_EQ(X509_get_signature_nid(x509), NID_sha384WithRSAEncryption);
    // The get0 call lends the key without passing ownership: it goes away with x509, so it must
    // not be freed separately and must not be used after X509_free.
    EVP_PKEY *publicKey = X509_get0_pubkey(x509);
    EXPECT_EQ(X509_verify(x509, publicKey), 1);
    X509_free(x509);
    BIO_free(bio);

    // Serial numbers are random and positive, 128 bits, never 1.
    const QByteArray serial = certificate.serialNumber();
    const QByteArray otherSerial
        = network_test::selfSignedCertificate().certificate().serialNumber();
    EXPECT_NE(serial, otherSerial);
    EXPECT_NE(serial, QByteArray("01"));
    // The serial comes as hex pairs separated by colons. It is copied first because replace
    // changes the array it is called on, and the original is const.
    EXPECT_GE(QByteArray::fromHex(QByteArray(serial).replace(':', "")).size(), 16);

    // Loaded back from its own PEM texts it is the same value.
    const SslCertificate loaded = loadSslCertificateFromPem(
        certificate.toPem(), made.privateKey().toPem(), QByteArray(), &errors);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded, made);
    // The counterpart of the line above: without it, a comparison that called any two non-null
    // values equal would pass.
    EXPECT_NE(loaded, network_test::selfSignedCertificate());
}

TEST(SslCertificateTest, LoadFromPemFailures)
{
    const SslCertificate &shared = network_test::selfSignedCertificate();
    ASSERT_FALSE(shared.isNull());
    const QByteArray certificatePem = shared.certificate().toPem();
    const QByteArray keyPem = shared.privateKey().toPem();
    struct Case
    {
        const char *name;
        QByteArray certificatePem;
        QByteArray keyPem;
        QByteArray passPhrase;
        const char *errorFragment;
    };
    // Each case spoils one input of an otherwise good set. The key of another pair can be read
    // without trouble, so it is refused only when it is compared with the certificate.
    const Case cases[] = {
        {"empty certificate", QByteArray(), keyPem, QByteArray(), "no start line"},
        {"garbage certificate",
         QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"), keyPem,
         QByteArray(), ""},
        {"empty key", certificatePem, QByteArray(), QByteArray(), "No supported data to decode"},
        {"key of another pair", certificatePem, otherKeyPem(), QByteArray(),
         "X509_check_private_key"},
        {"encrypted key, no pass phrase", certificatePem, encryptedKeyPem("right"), QByteArray(),
         ""},
        {"encrypted key, wrong pass phrase", certificatePem, encryptedKeyPem("right"),
         QByteArray("wrong"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList errors;
        const SslCertificate loaded
            = loadSslCertificateFromPem(c.certificatePem, c.keyPem, c.passPhrase, &errors);
        // A failure must not hand back half a pair. In the later cases the certificate itself is
        // readable, yet it has to be null in the result as well.
        EXPECT_TRUE(loaded.isNull());
        EXPECT_TRUE(loaded.certificate().isNull());
        EXPECT_TRUE(loaded.privateKey().isNull());
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_TRUE(joinedContains(errors, c.errorFragment)) << errors.join('\n').toStdString();
    }
    // Without an error list it fails the same way.
    EXPECT_TRUE(loadSslCertificateFromPem(QByteArray(), keyPem, QByteArray(), nullptr).isNull());
}

TEST(SslCertificateTest, EncryptedKeyWithPassPhrase)
{
    const SslCertificate &shared = network_test::selfSignedCertificate();
    // A NUL byte inside the pass phrase belongs to it.
    const QByteArray passPhrase("pass\0phrase", 11);
    // The length given above counts 4 letters, the NUL and 6 letters, which makes 11. Without it
    // the array would end before the NUL and the test would use the phrase "pass".
    const QByteArray keyPem = encryptedKeyPem(passPhrase);
    // Makes sure the key text really is encrypted; a plain key would load under any pass phrase
    // and prove nothing.
    ASSERT_TRUE(keyPem.contains("ENCRYPTED"));

    // The capture covers both loads below, the one that succeeds and the one that fails on its
    // pass phrase.
    LogCapture log;
    QStringList errors;
    const SslCertificate loaded
        = loadSslCertificateFromPem(shared.certificate().toPem(), keyPem, passPhrase, &errors);
    ASSERT_FALSE(loaded.isNull()) << errors.join('\n').toStdString();
    EXPECT_EQ(loaded.privateKey(), shared.privateKey());
    // The loaded value holds the decrypted key, so writing it out without a pass phrase gives
    // plain PEM.
    EXPECT_FALSE(loaded.privateKey().toPem().contains("ENCRYPTED"));

    // Cut at the NUL, the pass phrase is wrong.
    EXPECT_TRUE(
        loadSslCertificateFromPem(shared.certificate().toPem(), keyPem, QByteArray("pass"), nullptr)
            .isNull());
    // Neither the pass phrase nor the key text reaches the log.
    for (const QString &line : log.messages()) {
        EXPECT_FALSE(line.contains(QStringLiteral("phrase")));
        EXPECT_FALSE(line.contains(QStringLiteral("PRIVATE KEY")));
    }
}

TEST(SslCertificateTest, PassPhraseUpToOpenSslsBufferLoads)
{
    // OpenSSL hands the pass phrase callback a buffer of 1,024 bytes: a pass
    // phrase of that size fits whole, a longer one is refused, never cut. The
    // writer keeps only the first 1,024 bytes, so a reader that cut the long
    // one short would open its key.
    const SslCertificate &shared = network_test::selfSignedCertificate();
    const QByteArray certificatePem = shared.certificate().toPem();
    for (int size : {1024, 1025}) {
        SCOPED_TRACE(size);
        QByteArray passPhrase(size, Qt::Uninitialized);
        // Letters alone keep NUL bytes out of the phrase, so its length is the one thing that
        // differs between the two rounds.
        for (int i = 0; i < size; ++i)
            passPhrase[i] = char('a' + i % 26);
        const QByteArray keyPem = encryptedKeyPem(passPhrase);
        ASSERT_TRUE(keyPem.contains("ENCRYPTED"));
        const SslCertificate loaded
            = loadSslCertificateFromPem(certificatePem, keyPem, passPhrase, nullptr);
        // Both outcomes in one check: 1024 expects a loaded value, 1025 a null one.
        EXPECT_EQ(loaded.isNull(), size > 1024);
        if (!loaded.isNull()) {
            EXPECT_EQ(loaded.privateKey(), shared.privateKey());
        }
    }
}

TEST(SslCertificateTest, SelfSignedSerialNumbersAreFullLengthAndPositive)
{
    // 128 random bits with the top one set: 16 bytes of magnitude, the first
    // at least 0x80, so the number never shrinks into a shorter encoding.
    QSet<QByteArray> seen;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // A new object for each round, since one object can be filled a single time. EC keys keep
        // eight rounds quick.
        qtaux_network_impl::OpenSslCertificateAndKey made;
        ASSERT_TRUE(made.generate(QSsl::Ec));
        QSslCertificate certificate;
        QSslKey key;
        ASSERT_TRUE(made.toSslCertificate(&certificate, &key));
        const QByteArray pem = certificate.toPem();
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        X509 *x509 = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        ASSERT_NE(x509, nullptr);
        const ASN1_INTEGER *serial = X509_get0_serialNumber(x509);
        EXPECT_EQ(ASN1_STRING_type(serial), V_ASN1_INTEGER); // not negative
        // OpenSSL keeps the sign in the type and the bare magnitude in the data. The zero byte
        // that DER puts before a number with its top bit set is not part of it, so 16 bytes are
        // expected and not 17.
        const QByteArray magnitude(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)),
                                   ASN1_STRING_length(serial));
        EXPECT_EQ(magnitude.size(), 16);
        // The size is tested first because the check above does not stop the test, and at(0) on an
        // empty array would be out of range.
        EXPECT_TRUE(magnitude.size() > 0 && (quint8(magnitude.at(0)) & 0x80) != 0)
            << magnitude.toHex().toStdString();
        seen.insert(magnitude);
        X509_free(x509);
        BIO_free(bio);
    }
    // Equal serials would fall together in the set, so a size of 8 means that all eight rounds
    // differed.
    EXPECT_EQ(seen.size(), 8);
}

TEST(SslCertificateTest, NullValue)
{
    const SslCertificate null;
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.certificate().isNull());
    EXPECT_TRUE(null.privateKey().isNull());
    EXPECT_EQ(null, SslCertificate());
    // Being null means having been given no pair at all. A value built from a null certificate and
    // a null key has been given one, so the two are not equal.
    EXPECT_NE(null, SslCertificate(QSslCertificate(), QSslKey()));
}

TEST(SslCertificateTest, SslErrorTexts)
{
    struct Case
    {
        int value;
        const char *name;
    };
    // The names are the identifiers of Qt's enum, letter for letter. Numbers outside the enum fall
    // back to their digits: 36 still has a name, 37 does not, and of the negative ones -1 has a
    // name while -2 is printed as it is.
    const Case cases[] = {
        {0, "NoError"},
        {9, "SelfSignedCertificate"},
        {22, "HostNameMismatch"},
        {31, "OcspSigRequred"},
        {36, "OcspStatusUnknown"},
        {37, "37"},
        {-1, "UnspecifiedError"},
        {-2, "-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(sslErrorName(QSslError::SslError(c.value)), QLatin1String(c.name));
    }

    const QSslError hostName(QSslError::HostNameMismatch);
    // The description comes from Qt and may be translated, so it is taken from the error object
    // and not written out here.
    EXPECT_EQ(sslErrorsToText({hostName}),
              QStringLiteral("{QSslError[error=HostNameMismatch, errorString=")
                  + hostName.errorString() + QStringLiteral("]}"));
    const QSslError expired(QSslError::CertificateExpired);
    // The list text is the single texts joined by a comma and a space inside one pair of braces,
    // so an empty list leaves just the braces.
    EXPECT_EQ(sslErrorsToText({hostName, expired}),
              QStringLiteral("{") + sslErrorToText(hostName) + QStringLiteral(", ")
                  + sslErrorToText(expired) + QStringLiteral("}"));
    EXPECT_EQ(sslErrorsToText({}), QStringLiteral("{}"));
}

TEST(SslCertificateTest, KeyAlgorithmsAndOneFillPerObject)
{
    using qtaux_network_impl::OpenSslCertificateAndKey;
    OpenSslCertificateAndKey ec;
    ASSERT_TRUE(ec.generate(QSsl::Ec));
    QSslCertificate certificate;
    QSslKey key;
    ASSERT_TRUE(ec.toSslCertificate(&certificate, &key));
    EXPECT_FALSE(certificate.isNull());
    EXPECT_EQ(key.algorithm(), QSsl::Ec);
    EXPECT_EQ(key.length(), 384);
    // Filled once, it refuses to be filled again.
    EXPECT_FALSE(ec.generate(QSsl::Ec));
    // The PEM texts come from this very object and are a valid pair, so the refusal can only be
    // due to its being filled already. Both ways of filling share the rule.
    EXPECT_FALSE(ec.readFromPem(certificate.toPem(), key.toPem(), QByteArray()));

    OpenSslCertificateAndKey other;
    EXPECT_FALSE(other.generate(QSsl::Dsa));
    QSslCertificate untouched(QByteArray("x"));
    // The refused algorithm left this object with nothing to give. key still holds the EC key from
    // above, and the next line shows that the failed call did not overwrite it.
    EXPECT_FALSE(other.toSslCertificate(&untouched, &key));
    EXPECT_EQ(key.algorithm(), QSsl::Ec);

    // An EC pair loads back through the PEM path.
    const SslCertificate loaded
        = loadSslCertificateFromPem(certificate.toPem(), key.toPem(), QByteArray(), nullptr);
    // Loading is not tied to RSA: the key type is taken from the PEM text, with no argument to
    // name it.
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.privateKey().algorithm(), QSsl::Ec);
    EXPECT_EQ(loaded.certificate(), certificate);
}
