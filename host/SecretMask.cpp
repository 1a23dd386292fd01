#include "host/SecretMask.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/JsonSyntax.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMasked = "***";
constexpr const char* kTokenField = "token";

std::optional<std::string> MaskText(const std::string& text);

// Masks every "token" value in the tree, and every string that is itself a record holding one. True when
// anything was masked.
bool MaskTree(Json& value) {
  bool changed = false;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == kTokenField) {
        it.value() = kMasked;
        changed = true;
      } else {
        changed = MaskTree(it.value()) || changed;
      }
    }
  } else if (value.is_array()) {
    for (auto& item : value) changed = MaskTree(item) || changed;
  } else if (value.is_string()) {
    if (auto masked = MaskText(value.get_ref<const std::string&>())) {
      value = std::move(*masked);
      changed = true;
    }
  }
  return changed;
}

// Text that is not JSON (cut short, say) cannot be read for where a value ends: from a "token" field on,
// everything is masked, since a short line is better than a leaked secret.
std::optional<std::string> MaskUnreadable(const std::string& text) {
  for (std::size_t at = text.find(kTokenField); at != std::string::npos; at = text.find(kTokenField, at + 1)) {
    // The name in quotes, also escaped (\"token\") when the record travels inside another one's string.
    const bool quotedBefore = at > 0 && text[at - 1] == '"';
    std::size_t after = at + std::char_traits<char>::length(kTokenField);
    if (after < text.size() && text[after] == '\\') ++after;
    if (!quotedBefore || after >= text.size() || text[after] != '"') continue;
    ++after;
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
    if (after < text.size() && text[after] == ':') return text.substr(0, after + 1) + kMasked;
  }
  return std::nullopt;
}

// The masked text, or nothing when there is nothing to mask (the text is then used as it is).
std::optional<std::string> MaskText(const std::string& text) {
  if (text.find(kTokenField) == std::string::npos) return std::nullopt;
  Json tree;
  try {
    tree = engine::ParseOrderedJson(text);
  } catch (const engine::JsonError&) {
    return MaskUnreadable(text);
  }
  if (!MaskTree(tree)) return std::nullopt;
  return tree.dump();
}

}  // namespace

void SecretMask::AddSecret(const std::string& secret) {
  if (secret.empty()) return;
  std::vector<std::string> forms{secret};
  try {
    std::string escaped = nlohmann::json(secret).dump();
    forms.push_back(escaped.substr(1, escaped.size() - 2));
  } catch (const nlohmann::json::type_error&) {
    // Not UTF-8, so it never appears inside JSON text: the raw form is all there is to find.
  }
  std::lock_guard guard(_lock);
  for (auto& form : forms) {
    if (std::find(_secrets.begin(), _secrets.end(), form) == _secrets.end()) _secrets.push_back(std::move(form));
  }
}

std::string SecretMask::Apply(std::string text) const {
  if (auto masked = MaskText(text)) text = std::move(*masked);
  std::lock_guard guard(_lock);
  for (const auto& secret : _secrets) {
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), kMasked);
    }
  }
  return text;
}

}  // namespace host
