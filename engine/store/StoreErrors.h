#pragma once
// Failures of a typed read from the save store. The save manager catches
// SaveStoreError around each area it loads; the store itself never throws
// on a write.
#include <stdexcept>
#include <string>

namespace eng {

// A stored value that can't be read: missing, damaged, or of another type.
class SaveStoreError : public std::runtime_error {
 public:
  SaveStoreError(std::string key, const std::string& message) : std::runtime_error(message), key_(std::move(key)) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// Load<T>(key) without a default on a key that holds nothing.
class SaveKeyMissing : public SaveStoreError {
 public:
  explicit SaveKeyMissing(const std::string& key) : SaveStoreError(key, "Save key '" + key + "' does not exist") {}
};

// The key holds a value of another type than the one asked for.
class SaveTypeError : public SaveStoreError {
 public:
  SaveTypeError(const std::string& key, std::string stored, std::string requested)
      : SaveStoreError(key, "Save key '" + key + "' holds " + stored + ", read as " + requested),
        stored_(std::move(stored)),
        requested_(std::move(requested)) {}
  const std::string& storedType() const { return stored_; }
  const std::string& requestedType() const { return requested_; }

 private:
  std::string stored_;
  std::string requested_;
};

}  // namespace eng
