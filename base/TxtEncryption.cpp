/*
 * Both directions use the current encryptKey, so text must be read with the key that wrote it.
 */
#include "base/TxtEncryption.h"

#include "engine/content/Cipher.h"

std::string TxtEncryption::Encrypt(const std::string& text) const { return engine::EncryptEntry(text, encryptKey); }

std::string TxtEncryption::Decrypt(const std::string& text) const { return engine::DecryptEntry(text, encryptKey); }
