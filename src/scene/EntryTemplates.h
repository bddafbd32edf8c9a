#pragma once

namespace dots {

class EntryPointBase;

// The templates an editor would give the entry object: the child lock's
// balloon and the popups, the same on every page of the game.
struct EntryTemplates {
  static void Fill(EntryPointBase& entry);
};

}  // namespace dots
