#pragma once

namespace dots {

// What the navigation history holds a page by, so that the history does not
// depend on the widget toolkit. Pages (PageBase) implement it.
class IPageBaseLink {
 public:
  virtual ~IPageBaseLink() = default;

 protected:
  IPageBaseLink() = default;
  IPageBaseLink(const IPageBaseLink&) = default;
  IPageBaseLink& operator=(const IPageBaseLink&) = default;
};

}  // namespace dots
