/*
 * Holds the storage of the table that AppData fills and searches.
 */
#include "promotion/catalogue/BuildsRelation.h"

namespace dots {

std::map<std::string, BuildsRelation, std::less<>> BuildsRelation::AllBuilds;

}  // namespace dots
