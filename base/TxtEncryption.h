#pragma once

#include "base/SalonConfig.h"
#include "base/Singleton.h"

#include <string>

// The cipher of the scene-information file's entries (DES-CBC, key and IV the
// UTF-16LE bytes of encryptKey, Base64 text). Any failure returns the input
// unchanged, so a plain entry is used as it is.
class TxtEncryption : public Singleton<TxtEncryption> {
public:
    // The settings file's key ("Rwmt" unless configured otherwise).
    std::string encryptKey = SalonConfig::Current().cipherKey;

    std::string Encrypt(const std::string& text) const;
    std::string Decrypt(const std::string& text) const;
};
