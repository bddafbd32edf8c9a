/*
 * Holds the table of the game's languages, each with its voice folder and its translations keyed
 * by the English text, and sets up an entry object to follow the chosen one. All and Find hand out
 * views into that one constant table, so entries can be compared by address. Attach makes sure
 * there is an AppLocalizer, then adds a child whose SoundsFolder has its Folder rewritten by a
 * ComponentLockalizer at each language change. English is the fallback, and its folder is the
 * default value.
 */
#include "settings/localizer/GameLanguages.h"

#include <array>

#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/ComponentLockalizer.h"
#include "sound/SoundsFolder.h"

namespace dots {

using platform::SystemLanguage;
using Text = GameLanguage::Text;

namespace {

// Keys are the English texts as the game writes them; "\n" breaks a line
// where the English breaks it.
constexpr std::array GermanTexts{
    // The settings page.
    Text{"Preferences", "Einstellungen"},
    Text{"Caption", "Beschriftung"},
    Text{"Numbers - 1,2,3...", "Zahlen - 1,2,3..."},
    Text{"Upper Case - A,B,C...", "Großbuchstaben - A,B,C..."},
    Text{"Lower Case - a,b,c...", "Kleinbuchstaben - a,b,c..."},
    Text{"Numerical sequence", "Zahlenfolge"},
    Text{"1,2,3,... (natural)", "1,2,3,... (alle Zahlen)"},
    Text{"1,3,5,... (odd)", "1,3,5,... (ungerade)"},
    Text{"2,4,6,... (even)", "2,4,6,... (gerade)"},
    Text{"Voice for 123 & ABC", "Stimme für 123 & ABC"},
    Text{"Play sound when \npuzzle is done", "Ton, wenn das \nBild fertig ist"},
    Text{"Name the image", "Bild benennen"},
    Text{"Sound effects", "Geräusche"},
    Text{"Show hint", "Hilfe zeigen"},
    Text{"Always", "Immer"},
    Text{"After 3 seconds", "Nach 3 Sekunden"},
    Text{"Never", "Nie"},
    // The child lock's balloon: "3 seconds", "1 second".
    Text{"second", "Sekunde"},
    Text{"seconds", "Sekunden"},
    // Popups.
    Text{"Yes", "Ja"},
    Text{"No", "Nein"},
    Text{"Later", "Später"},
    Text{"OK", "OK"},
    Text{"Cancel", "Abbrechen"},
    // The menus: categories and the maker's other apps.
    Text{"Animals", "Tiere"},
    Text{"Sea", "Meer"},
    Text{"Vehicles", "Fahrzeuge"},
    Text{"Food", "Essen"},
    Text{"Nature", "Natur"},
    Text{"Home", "Zuhause"},
    Text{"Related applications", "Ähnliche Apps"},
    Text{"Other applications", "Weitere Apps"},
};

// The keys must match the English texts character for character, including the space before "\n",
// since lookups compare whole strings. Row order does not matter. A word that is the same in both
// languages, such as "Nature", still needs its row, or the lookup counts it as missing.
constexpr std::array FrenchTexts{
    Text{"Preferences", "Réglages"},
    Text{"Caption", "Étiquettes"},
    Text{"Numbers - 1,2,3...", "Nombres - 1,2,3..."},
    Text{"Upper Case - A,B,C...", "Majuscules - A,B,C..."},
    Text{"Lower Case - a,b,c...", "Minuscules - a,b,c..."},
    Text{"Numerical sequence", "Suite de nombres"},
    Text{"1,2,3,... (natural)", "1,2,3,... (tous)"},
    Text{"1,3,5,... (odd)", "1,3,5,... (impairs)"},
    Text{"2,4,6,... (even)", "2,4,6,... (pairs)"},
    Text{"Voice for 123 & ABC", "Voix pour 123 et ABC"},
    Text{"Play sound when \npuzzle is done", "Son quand le \ndessin est fini"},
    Text{"Name the image", "Nommer l'image"},
    Text{"Sound effects", "Effets sonores"},
    Text{"Show hint", "Montrer l'aide"},
    Text{"Always", "Toujours"},
    Text{"After 3 seconds", "Après 3 secondes"},
    Text{"Never", "Jamais"},
    Text{"second", "seconde"},
    Text{"seconds", "secondes"},
    Text{"Yes", "Oui"},
    Text{"No", "Non"},
    Text{"Later", "Plus tard"},
    Text{"OK", "OK"},
    Text{"Cancel", "Annuler"},
    Text{"Animals", "Animaux"},
    Text{"Sea", "Mer"},
    Text{"Vehicles", "Véhicules"},
    Text{"Food", "Nourriture"},
    Text{"Nature", "Nature"},
    Text{"Home", "Maison"},
    Text{"Related applications", "Applications similaires"},
    Text{"Other applications", "Autres applications"},
};

// Singular and plural are separate keys, as in the other tables: "second" gives "segundo" and
// "seconds" gives "segundos".
constexpr std::array SpanishTexts{
    Text{"Preferences", "Ajustes"},
    Text{"Caption", "Etiquetas"},
    Text{"Numbers - 1,2,3...", "Números - 1,2,3..."},
    Text{"Upper Case - A,B,C...", "Mayúsculas - A,B,C..."},
    Text{"Lower Case - a,b,c...", "Minúsculas - a,b,c..."},
    Text{"Numerical sequence", "Serie de números"},
    Text{"1,2,3,... (natural)", "1,2,3,... (todos)"},
    Text{"1,3,5,... (odd)", "1,3,5,... (impares)"},
    Text{"2,4,6,... (even)", "2,4,6,... (pares)"},
    Text{"Voice for 123 & ABC", "Voz para 123 y ABC"},
    Text{"Play sound when \npuzzle is done", "Sonido al terminar \nel dibujo"},
    Text{"Name the image", "Decir el nombre"},
    Text{"Sound effects", "Efectos de sonido"},
    Text{"Show hint", "Mostrar ayuda"},
    Text{"Always", "Siempre"},
    Text{"After 3 seconds", "A los 3 segundos"},
    Text{"Never", "Nunca"},
    Text{"second", "segundo"},
    Text{"seconds", "segundos"},
    Text{"Yes", "Sí"},
    Text{"No", "No"},
    Text{"Later", "Más tarde"},
    Text{"OK", "Aceptar"},
    Text{"Cancel", "Cancelar"},
    Text{"Animals", "Animales"},
    Text{"Sea", "Mar"},
    Text{"Vehicles", "Vehículos"},
    Text{"Food", "Comida"},
    Text{"Nature", "Naturaleza"},
    Text{"Home", "Casa"},
    Text{"Related applications", "Aplicaciones similares"},
    Text{"Other applications", "Otras aplicaciones"},
};

// English has to stay first: English() returns the front entry, and Attach skips one entry to
// leave it out. The spans point at the constexpr tables above, which last as long as the program.
constexpr std::array Languages{
    GameLanguage{SystemLanguage::English, "en", "Sounds/", {}},
    GameLanguage{SystemLanguage::German, "de", "Sounds_de/", GermanTexts},
    GameLanguage{SystemLanguage::French, "fr", "Sounds_fr/", FrenchTexts},
    GameLanguage{SystemLanguage::Spanish, "es", "Sounds_es/", SpanishTexts},
};

}  // namespace

std::span<const GameLanguage> GameLanguages::All() { return Languages; }

// The pointer goes into Languages itself, not a copy, so it stays valid and a caller may compare
// it with the address of English().
const GameLanguage* GameLanguages::Find(SystemLanguage language) {
  for (const GameLanguage& entry : Languages) {
    if (entry.language == language) return &entry;
  }
  return nullptr;
}

// Each call creates another "Language Sounds" child, even when the AppLocalizer was already there,
// so call it once per entry object.
AppLocalizer* GameLanguages::Attach(platform::SceneObject& entryObject) {
  auto* localizer = entryObject.GetComponent<AppLocalizer>();
  if (localizer == nullptr) {
    localizer = entryObject.AddComponent<AppLocalizer>();
    // Only a newly added AppLocalizer gets this list; one already there keeps its own.
    for (const GameLanguage& entry : Languages) localizer->SupportedLanguages.push_back(entry.language);
  }
  // The sound player's folder, as one localized value: English is the player's own folder.
  auto* folder = platform::SceneObject::Create("Language Sounds", &entryObject)->AddComponent<SoundsFolder>();
  // The localizer is passed in rather than left empty, so Init need not look it up through the
  // current entry point.
  ComponentLockalizer::Setup setup{folder, "Folder", SerializableValue::Of(std::string(English().soundsFolder)),
                                   {},     {},       localizer};
  // Both lists grow in step: German, French, Spanish beside "Sounds_de/", "Sounds_fr/",
  // "Sounds_es/". A language outside them finds no entry and gets the default, "Sounds/".
  for (const GameLanguage& entry : std::span(Languages).subspan(1)) {
    setup.languages.push_back(entry.language);
    setup.values.push_back(SerializableValue::Of(std::string(entry.soundsFolder)));
  }
  // Added last, with the setup complete: on a live object adding enables it at once, and Init
  // writes the folder right then, "Sounds_fr/" if the language is French.
  folder->Owner().AddComponent<ComponentLockalizer>(std::move(setup));
  return localizer;
}

}  // namespace dots
