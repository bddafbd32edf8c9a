/*
 * Keeps a table of writable component fields and writes tagged values into them by name.
 * Registration wraps each typed setter in one that takes a plain Component and a variant; Set
 * splits the name from the key, finds the row, checks key and kind, and only then calls the
 * wrapper. Built-in rows are added at the first lookup, while other kinds can register earlier,
 * even during static initialisation. Failures come back as text, and an empty text means success.
 */
#include "settings/localizer/SettableFields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "sound/SoundsFolder.h"

namespace dots {

namespace {

using Rows = std::vector<SettableFields::Field>;

// The demangled buffer comes from malloc, hence std::free as the deleter; when demangling fails
// the raw type name is returned.
std::string ReadableName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
}

// "an Int", "a String".
std::string WithArticle(SerializeType type) {
  const std::string name = SerializeTypeName(type);
  const bool vowel = !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name;
}

// A local static is built on the first call, so another file's static initialiser can register
// before this file's own statics are set up.
Rows& Table() {
  static Rows rows;
  return rows;
}

// What the engine's toolkit and the sound player offer; listed on first use.
void ListBuiltInKinds() {
  using platform::Color;
  SettableFields::Register<ui::UIWidget, Color>("UIWidget", "color",
                                                [](ui::UIWidget& w, const Color& c) { w.color = c; });
  SettableFields::Register<ui::UIWidget, float>("UIWidget", "alpha",
                                                [](ui::UIWidget& w, const float& a) { w.SetAlpha(a); });
  SettableFields::Register<ui::UIWidget, std::int32_t>("UIWidget", "width",
                                                       [](ui::UIWidget& w, const std::int32_t& v) { w.width = v; });
  SettableFields::Register<ui::UIWidget, std::int32_t>("UIWidget", "height",
                                                       [](ui::UIWidget& w, const std::int32_t& v) { w.height = v; });
  SettableFields::Register<ui::UILabel, std::string>("UILabel", "text",
                                                     [](ui::UILabel& l, const std::string& t) { l.text = t; });
  SettableFields::Register<ui::UILabel, std::int32_t>("UILabel", "fontSize",
                                                      [](ui::UILabel& l, const std::int32_t& s) { l.fontSize = s; });
  SettableFields::Register<ui::UISprite, std::string>("UISprite", "spriteName",
                                                      [](ui::UISprite& s, const std::string& n) { s.spriteName = n; });
  SettableFields::Register<SoundsFolder, std::string>("SoundsFolder", "Folder",
                                                      [](SoundsFolder& f, const std::string& n) { f.SetFolder(n); });
}

Rows& ListedRows() {
  // The comma expression runs the listing once. The listing must reach the rows through Add and
  // Table, since going through ListedRows would re-enter this initialiser.
  static const bool listed = (ListBuiltInKinds(), true);
  (void)listed;
  return Table();
}

}  // namespace

// Keeps one row per kind and name: a repeated registration replaces the row in place, so its
// position in the search order stays. Adding a row can move the vector's storage, so pointers from
// Find and FieldsOf hold only until the next Add.
bool SettableFields::Add(Field field) {
  Rows& rows = Table();
  for (Field& row : rows) {
    if (row.kind == field.kind && row.name == field.name) {
      row = std::move(field);
      return true;
    }
  }
  rows.push_back(std::move(field));
  return true;
}

const SettableFields::Field* SettableFields::Find(const platform::Component& target, std::string_view name) {
  const Rows& rows = ListedRows();
  const std::type_index kind(typeid(target));
  // The target's own kind first: a derived kind may list a field of the same name differently.
  for (const Field& row : rows) {
    if (row.kind == kind && row.name == name) return &row;
  }
  // Among the kinds the target derives from, the row registered first wins, not the nearest base.
  for (const Field& row : rows) {
    if (row.name == name && row.isKind(target)) return &row;
  }
  return nullptr;
}

std::vector<const SettableFields::Field*> SettableFields::FieldsOf(const platform::Component& target) {
  std::vector<const Field*> fields;
  for (const Field& row : ListedRows()) {
    if (row.isKind(target)) fields.push_back(&row);
  }
  return fields;
}

std::string SettableFields::Set(platform::Component& target, std::string_view fieldName,
                                const SerializableValue::Tagged& value) {
  std::string_view name = fieldName;
  std::string_view key;
  bool hasKey = false;
  // For "RadiobuttonsLabels[Never]" the bracket is at 18 and the size is 25, so the key is the 25
  // - 18 - 2 = 5 characters from 19, "Never". Without a closing bracket at the end the whole text
  // stays the name; "name[]" counts as keyed, with an empty key.
  if (const std::size_t open = fieldName.find('['); open != std::string_view::npos && fieldName.ends_with(']')) {
    name = fieldName.substr(0, open);
    key = fieldName.substr(open + 1, fieldName.size() - open - 2);
    hasKey = true;
  }
  const Field* field = Find(target, name);
  if (field == nullptr) {
    const std::vector<const Field*> known = FieldsOf(target);
    std::string message = ReadableName(typeid(target)) + " has no settable field \"" + std::string(fieldName) + "\"";
    if (known.empty()) return message + " (no fields are listed for its kind)";
    message += " (its fields:";
    for (const Field* f : known) message += " " + f->name + (f->keyed ? "[key]" : "");
    return message + ")";
  }
  const std::string qualified = field->kindName + "." + field->name;
  if (field->keyed != hasKey) {
    return qualified + (field->keyed ? " needs a key, as in " + field->name + "[key]" : " takes no key");
  }
  const std::optional<SerializeType> given = dots::KindOf(value);
  // Kinds must match exactly, with no conversion: an Int for alpha gives "UIWidget.alpha takes a
  // Float, not an Int". The setter's std::get would throw on another alternative.
  if (!given || *given != field->type) {
    return qualified + " takes " + WithArticle(field->type) + ", not " +
           (given ? WithArticle(*given) : std::string("a value of no kind"));
  }
  return field->set(target, key, value);
}

}  // namespace dots
