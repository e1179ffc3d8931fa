#pragma once
// What point picking reads from a renderer to order hits at the same depth: a component that
// draws its object implements this, and the higher order is picked first. An object without one
// counts as order 0.
namespace engine {

class SortingSource {
public:
    virtual ~SortingSource() = default;
    virtual int SortingOrder() const = 0;

protected:
    SortingSource() = default;
    SortingSource(const SortingSource&) = default;
    SortingSource& operator=(const SortingSource&) = default;
};

}  // namespace engine
