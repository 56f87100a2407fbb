#!/usr/bin/env python3
"""Builds the CA bundle compiled into qtaux_network.

Picks the root certificates named in ROOTS, in that order, and writes them as
bare PEM blocks (no comments). A name is the subject's common name, or its
organisational unit when it has no common name; a name listed twice stands
for two distinct certificates, taken in the order of the source bundle. A
(name, year) entry picks the certificate whose validity starts in that year.

Most roots come from Debian's ca-certificates bundle. The roots that have
left it since (WITHDRAWN) come from the root bundle that Debian's python3-pip
package vendors (certifi 2022.12.07), each checked against its pinned SHA-256
fingerprint. The script fails when a withdrawn root is back in the main
source, when one cannot be found or does not match its fingerprint, or when
the count differs, so that a change of a source is noticed instead of
silently changing the output.

Usage: scripts/make-ca-bundle.py [--source FILE] [--withdrawn-source FILE]
                                 [--output FILE]
"""

import argparse
import re
import subprocess
import sys

DEFAULT_SOURCE = "/etc/ssl/certs/ca-certificates.crt"
DEFAULT_WITHDRAWN_SOURCE = "/usr/lib/python3/dist-packages/pip/_vendor/certifi/cacert.pem"
DEFAULT_OUTPUT = "devkit/qtaux/qtaux_network/src/impl/resources/ca_certificates_bundle.crt"

ROOTS = [
    "ACCVRAIZ1",
    "AC RAIZ FNMT-RCM",
    "Actalis Authentication Root CA",
    "AffirmTrust Commercial",
    "AffirmTrust Networking",
    "AffirmTrust Premium",
    "AffirmTrust Premium ECC",
    "Amazon Root CA 1",
    "Amazon Root CA 2",
    "Amazon Root CA 3",
    "Amazon Root CA 4",
    "Atos TrustedRoot 2011",
    ("Autoridad de Certificacion Firmaprofesional CIF A62634068", 2009),
    "Baltimore CyberTrust Root",
    "Buypass Class 2 Root CA",
    "Buypass Class 3 Root CA",
    "CA Disig Root R2",
    "CFCA EV ROOT",
    "COMODO Certification Authority",
    "COMODO ECC Certification Authority",
    "COMODO RSA Certification Authority",
    "Certigna",
    "Certum Trusted Network CA",
    "Certum Trusted Network CA 2",
    "AAA Certificate Services",
    "D-TRUST Root Class 3 CA 2 2009",
    "D-TRUST Root Class 3 CA 2 EV 2009",
    "DigiCert Assured ID Root CA",
    "DigiCert Assured ID Root G2",
    "DigiCert Assured ID Root G3",
    "DigiCert Global Root CA",
    "DigiCert Global Root G2",
    "DigiCert Global Root G3",
    "DigiCert High Assurance EV Root CA",
    "DigiCert Trusted Root G4",
    "E-Tugra Certification Authority",
    "Entrust.net Certification Authority (2048)",
    "Entrust Root Certification Authority",
    "Entrust Root Certification Authority - EC1",
    "Entrust Root Certification Authority - G2",
    "GDCA TrustAUTH R5 ROOT",
    "GlobalSign",
    "GlobalSign",
    "GlobalSign Root CA",
    "GlobalSign",
    "GlobalSign",
    "Go Daddy Class 2 Certification Authority",
    "Go Daddy Root Certificate Authority - G2",
    "Hellenic Academic and Research Institutions ECC RootCA 2015",
    "Hellenic Academic and Research Institutions RootCA 2015",
    "Hongkong Post Root CA 1",
    "ISRG Root X1",
    "IdenTrust Commercial Root CA 1",
    "IdenTrust Public Sector Root CA 1",
    "Izenpe.com",
    "Microsec e-Szigno Root CA 2009",
    "NetLock Arany (Class Gold) Főtanúsítvány",
    "OISTE WISeKey Global Root GB CA",
    "OISTE WISeKey Global Root GC CA",
    "QuoVadis Root CA 1 G3",
    "QuoVadis Root CA 2",
    "QuoVadis Root CA 2 G3",
    "QuoVadis Root CA 3",
    "QuoVadis Root CA 3 G3",
    "SSL.com EV Root Certification Authority ECC",
    "SSL.com EV Root Certification Authority RSA R2",
    "SSL.com Root Certification Authority ECC",
    "SSL.com Root Certification Authority RSA",
    "SZAFIR ROOT CA2",
    "SecureSign RootCA11",
    "SecureTrust CA",
    "Secure Global CA",
    "Security Communication RootCA2",
    "Security Communication RootCA1",
    "Starfield Class 2 Certification Authority",
    "Starfield Root Certificate Authority - G2",
    "Starfield Services Root Certificate Authority - G2",
    "SwissSign Gold CA - G2",
    "SwissSign Silver CA - G2",
    "T-TeleSec GlobalRoot Class 2",
    "T-TeleSec GlobalRoot Class 3",
    "TUBITAK Kamu SM SSL Kok Sertifikasi - Surum 1",
    "TWCA Global Root CA",
    "TWCA Root Certification Authority",
    "TeliaSonera Root CA v1",
    "USERTrust ECC Certification Authority",
    "USERTrust RSA Certification Authority",
    "XRamp Global Certification Authority",
    "certSIGN ROOT CA",
    "ePKI Root Certification Authority",
    "AC RAIZ FNMT-RCM SERVIDORES SEGUROS",
    "ANF Secure Server Root CA",
    "Certigna Root CA",
    "Certum EC-384 CA",
    "Certum Trusted Root CA",
    "Entrust Root Certification Authority - G4",
    "GLOBALTRUST 2020",
    "GTS Root R1",
    "GTS Root R2",
    "GTS Root R3",
    "GTS Root R4",
    "GlobalSign Root E46",
    "GlobalSign Root R46",
    "Hongkong Post Root CA 3",
    "Microsoft ECC Root Certificate Authority 2017",
    "Microsoft RSA Root Certificate Authority 2017",
    "NAVER Global Root Certification Authority",
    "Trustwave Global Certification Authority",
    "Trustwave Global ECC P256 Certification Authority",
    "Trustwave Global ECC P384 Certification Authority",
    "UCA Extended Validation Root",
    "UCA Global G2 Root",
    "certSIGN ROOT CA G2",
    "e-Szigno Root CA 2017",
    "emSign ECC Root CA - C3",
    "emSign ECC Root CA - G3",
    "emSign Root CA - C1",
    "emSign Root CA - G1",
    ("Autoridad de Certificacion Firmaprofesional CIF A62634068", 2014),
    "Certainly Root E1",
    "Certainly Root R1",
    "DigiCert TLS ECC P384 Root G5",
    "DigiCert TLS RSA4096 Root G5",
    "D-TRUST BR Root CA 1 2020",
    "D-TRUST EV Root CA 1 2020",
    "E-Tugra Global Root CA ECC v3",
    "E-Tugra Global Root CA RSA v3",
    "HARICA TLS ECC Root CA 2021",
    "HARICA TLS RSA Root CA 2021",
    "HiPKI Root CA - G1",
    "ISRG Root X2",
    "Security Communication ECC RootCA1",
    "Security Communication RootCA3",
    "Telia Root CA v2",
    "TunTrust Root CA",
    "vTrus ECC Root CA",
    "vTrus Root CA",
]

# Roots withdrawn from the public root programmes and therefore no longer in
# Debian's ca-certificates (checked against 20250419~deb12u2), with the
# SHA-256 fingerprints of the certificates meant.
WITHDRAWN = {
    ("Autoridad de Certificacion Firmaprofesional CIF A62634068", 2009):
        "04:04:80:28:BF:1F:28:64:D4:8F:9A:D4:D8:32:94:36:6A:82:88:56:55:3F:3B:14:30:3F:90:14:7F:5D:40:EF",
    ("AAA Certificate Services", None):
        "D7:A7:A0:FB:5D:7E:27:31:D7:71:E9:48:4E:BC:DE:F7:1D:5F:0C:3E:0A:29:48:78:2B:C8:3E:E0:EA:69:9E:F4",
    ("E-Tugra Certification Authority", None):
        "B0:BF:D5:2B:B0:D7:D9:BD:92:BF:5D:4D:C1:3D:A2:55:C0:2C:54:2F:37:83:65:EA:89:39:11:F5:5E:55:F2:3C",
    ("Hongkong Post Root CA 1", None):
        "F9:E6:7D:33:6C:51:00:2A:C0:54:C6:32:02:2D:66:DD:A2:E7:E3:FF:F1:0A:D0:61:ED:31:D8:BB:B4:10:CF:B2",
    ("SecureSign RootCA11", None):
        "BF:0F:EE:FB:9E:3A:58:1A:D5:F9:E9:DB:75:89:98:57:43:D2:61:08:5C:4D:31:4F:6F:5D:72:59:AA:42:16:12",
    ("Security Communication RootCA1", None):
        "E7:5E:72:ED:9F:56:0E:EC:6E:B4:80:00:73:A4:3F:C3:AD:19:19:5A:39:22:82:01:78:95:97:4A:99:02:6B:6C",
    ("SwissSign Silver CA - G2", None):
        "BE:6C:4D:A2:BB:B9:BA:59:B6:F3:93:97:68:37:42:46:C3:C0:05:99:3F:A9:8F:02:0D:1D:ED:BE:D4:8A:81:D5",
    ("Entrust Root Certification Authority - G4", None):
        "DB:35:17:D1:F6:73:2A:2D:5A:B9:7C:53:3E:C7:07:79:EE:32:70:A6:2F:B4:AC:42:38:37:24:60:E6:F0:1E:88",
    ("emSign ECC Root CA - G3", None):
        "86:A1:EC:BA:08:9C:4A:8D:3B:BE:27:34:C6:12:BA:34:1D:81:3E:04:3C:F9:E8:A8:62:CD:5C:57:A3:6B:BE:6B",
    ("E-Tugra Global Root CA ECC v3", None):
        "87:3F:46:85:FA:7F:56:36:25:25:2E:6D:36:BC:D7:F1:6F:C2:49:51:F2:64:E4:7E:1B:95:4F:49:08:CD:CA:13",
    ("E-Tugra Global Root CA RSA v3", None):
        "EF:66:B0:B1:0A:3C:DB:9F:2E:36:48:C7:6B:D2:AF:18:EA:D2:BF:E6:F1:17:65:5E:28:C4:06:0D:A1:A3:F4:C2",
    ("Security Communication RootCA3", None):
        "24:A5:5C:2A:B0:51:44:2D:06:17:76:65:41:23:9A:4A:D0:32:D7:C5:51:75:AA:34:FF:DE:2F:BC:4F:5C:52:94",
}

PEM_BLOCK = re.compile(
    r"-----BEGIN CERTIFICATE-----\r?\n.*?-----END CERTIFICATE-----", re.DOTALL)


def describe(pem):
    """Returns (display name, year of notBefore, SHA-256 fingerprint) of one
    PEM certificate."""
    out = subprocess.run(
        ["openssl", "x509", "-noout", "-subject", "-startdate", "-fingerprint", "-sha256",
         "-nameopt", "sep_multiline,utf8,-esc_msb,space_eq"],
        input=pem.encode(), capture_output=True, check=True).stdout.decode("utf-8")
    fields = {}
    year = None
    fingerprint = None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("notBefore="):
            year = int(line.split()[-2])
        elif line.lower().startswith("sha256 fingerprint="):
            fingerprint = line.split("=", 1)[1].upper()
        elif " = " in line:
            key, value = line.split(" = ", 1)
            fields.setdefault(key, value)
    return fields.get("CN") or fields.get("OU"), year, fingerprint


def key_of(entry):
    return entry if isinstance(entry, tuple) else (entry, None)


def read_certificates(path):
    with open(path, encoding="utf-8") as f:
        blocks = PEM_BLOCK.findall(f.read())
    return [(block.replace("\r\n", "\n"), *describe(block)) for block in blocks]


def find(certificates, used, name, year, fingerprint=None):
    return next((i for i, (_, n, y, fp) in enumerate(certificates)
                 if i not in used and n == name and (year is None or y == year)
                 and (fingerprint is None or fp == fingerprint)), None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--withdrawn-source", default=DEFAULT_WITHDRAWN_SOURCE)
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    args = parser.parse_args()

    certificates = read_certificates(args.source)
    withdrawn = read_certificates(args.withdrawn_source)
    used = set()
    used_withdrawn = set()
    picked = []
    failed = False
    for entry in ROOTS:
        name, year = key_of(entry)
        label = name + (f" ({year})" if year else "")
        fingerprint = WITHDRAWN.get((name, year))
        if fingerprint is None:
            index = find(certificates, used, name, year)
            if index is None:
                print(f"error: not in {args.source}: {label}", file=sys.stderr)
                failed = True
                continue
            used.add(index)
            picked.append(certificates[index][0])
            continue
        if find(certificates, set(), name, year, fingerprint) is not None:
            print(f"error: withdrawn root is back in {args.source}: {label}", file=sys.stderr)
            failed = True
        index = find(withdrawn, used_withdrawn, name, year, fingerprint)
        if index is None:
            print(f"error: no certificate with the pinned fingerprint in "
                  f"{args.withdrawn_source}: {label}", file=sys.stderr)
            failed = True
            continue
        used_withdrawn.add(index)
        picked.append(withdrawn[index][0])

    if failed:
        return 1
    if len(picked) != len(ROOTS) or len(used_withdrawn) != len(WITHDRAWN):
        print(f"error: picked {len(picked)} certificates, expected {len(ROOTS)}",
              file=sys.stderr)
        return 1

    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(picked) + "\n")
    print(f"{len(picked)} roots written to {args.output} "
          f"({len(used_withdrawn)} from {args.withdrawn_source})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
