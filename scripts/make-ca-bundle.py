#!/usr/bin/env python3
"""Builds the CA bundle compiled into qtaux_network.

Picks the root certificates named in ROOTS, in that order, from Debian's
ca-certificates bundle and writes them as bare PEM blocks (no comments). A
name is the subject's common name, or its organisational unit when it has no
common name; a name listed twice stands for two distinct certificates, taken
in the order of the source bundle. A (name, year) entry picks the certificate
whose validity starts in that year.

Roots that have left the source bundle are listed in EXPECTED_MISSING; the
script fails when the set actually missing differs, so that a change of the
source bundle is noticed instead of silently changing the output.

Usage: scripts/make-ca-bundle.py [--source FILE] [--output FILE]
"""

import argparse
import re
import subprocess
import sys

DEFAULT_SOURCE = "/etc/ssl/certs/ca-certificates.crt"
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
# Debian's ca-certificates (checked against 20250419~deb12u2). The bundle is
# built without them.
EXPECTED_MISSING = [
    ("Autoridad de Certificacion Firmaprofesional CIF A62634068", 2009),
    "AAA Certificate Services",
    "E-Tugra Certification Authority",
    "Hongkong Post Root CA 1",
    "SecureSign RootCA11",
    "Security Communication RootCA1",
    "SwissSign Silver CA - G2",
    "Entrust Root Certification Authority - G4",
    "emSign ECC Root CA - G3",
    "E-Tugra Global Root CA ECC v3",
    "E-Tugra Global Root CA RSA v3",
    "Security Communication RootCA3",
]

PEM_BLOCK = re.compile(
    r"-----BEGIN CERTIFICATE-----\r?\n.*?-----END CERTIFICATE-----", re.DOTALL)


def describe(pem):
    """Returns (display name, year of notBefore) of one PEM certificate."""
    out = subprocess.run(
        ["openssl", "x509", "-noout", "-subject", "-startdate",
         "-nameopt", "sep_multiline,utf8,-esc_msb,space_eq"],
        input=pem.encode(), capture_output=True, check=True).stdout.decode("utf-8")
    fields = {}
    year = None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("notBefore="):
            year = int(line.split()[-2])
        elif " = " in line:
            key, value = line.split(" = ", 1)
            fields.setdefault(key, value)
    return fields.get("CN") or fields.get("OU"), year


def key_of(entry):
    return entry if isinstance(entry, tuple) else (entry, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    args = parser.parse_args()

    with open(args.source, encoding="utf-8") as f:
        source_blocks = PEM_BLOCK.findall(f.read())
    certificates = [(block, *describe(block)) for block in source_blocks]
    used = set()
    picked = []
    missing = []
    for entry in ROOTS:
        name, year = key_of(entry)
        index = next((i for i, (_, n, y) in enumerate(certificates)
                      if i not in used and n == name and (year is None or y == year)), None)
        if index is None:
            missing.append(entry)
            continue
        used.add(index)
        picked.append(certificates[index][0].replace("\r\n", "\n"))

    for entry in missing:
        name, year = key_of(entry)
        print(f"not in source bundle: {name}" + (f" ({year})" if year else ""), file=sys.stderr)
    if [key_of(e) for e in missing] != [key_of(e) for e in EXPECTED_MISSING]:
        print("error: the missing roots differ from EXPECTED_MISSING", file=sys.stderr)
        return 1
    expected_count = len(ROOTS) - len(EXPECTED_MISSING)
    if len(picked) != expected_count:
        print(f"error: picked {len(picked)} certificates, expected {expected_count}",
              file=sys.stderr)
        return 1

    with open(args.output, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(picked) + "\n")
    print(f"{len(picked)} of {len(ROOTS)} named roots written to {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
