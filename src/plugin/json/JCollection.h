// The common base of JObject and JArray: enumerable over its member tokens and navigable by dotted paths.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>

#include "plugin/json/JToken.h"

namespace Kestrune::Plugin::Json {

// Only collections answer with themselves (AsObject, Merge…), so only they pay for shared_from_this.
class JCollection : public JToken, public std::enable_shared_from_this<JCollection> {
 public:
  // Visits the member tokens in order (JObject and JArray offer faster iterators of their own).
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JTokenPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const JTokenPtr*;
    using reference = const JTokenPtr&;

    Iterator() = default;
    Iterator(const JCollection* collection, size_t position) : collection_(collection), position_(position) {
      SkipFree();
    }
    reference operator*() const { return collection_->TokenAt(position_); }
    pointer operator->() const { return &collection_->TokenAt(position_); }
    Iterator& operator++() {
      ++position_;
      SkipFree();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    void SkipFree() {
      while (collection_ != nullptr && position_ < collection_->PositionCount() && !collection_->TokenAt(position_))
        ++position_;
    }
    const JCollection* collection_ = nullptr;
    size_t position_ = 0;
  };

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, PositionCount()); }

  JTokenPtr Get(std::string_view path) const override;

  JCollectionPtr AsCollection() const override { return Self<JCollection>(); }
  JCollectionPtr GetCollection() const override { return Self<JCollection>(); }
  using JToken::OptCollection;
  JCollectionPtr OptCollection(JCollectionPtr) const override { return Self<JCollection>(); }

 protected:
  using JToken::JToken;

  template <typename T>
  std::shared_ptr<T> Self() const {
    return std::static_pointer_cast<T>(std::const_pointer_cast<JCollection>(shared_from_this()));
  }
  // Positions run from 0 to PositionCount(); a freed position holds a null token.
  virtual size_t PositionCount() const = 0;
  virtual const JTokenPtr& TokenAt(size_t position) const = 0;
};

}  // namespace Kestrune::Plugin::Json
