#pragma once

#include "messaging/UID.h"

#include <glm/mat4x4.hpp>

#include <unordered_map>
#include <vector>

// Where the actors that show one model are, as of the newest simulation tick and the tick before,
// one model matrix per actor. No GL: the renderer draws the matrices it is given.
class ModelInstances {
public:
    // Inserts the identity for an absent actor; an existing instance keeps its matrix.
    void add(UID uid);
    void place(UID uid, const glm::mat4& matrix);
    // Also forgets the instance's previous matrix: shown again, it appears where it is put.
    void remove(UID uid);

    // At the start of a simulation tick: the newest matrices become the previous ones.
    void keepAsPrevious();
    // A jump (a new run): every instance is drawn where it is until the next tick.
    void forgetPrevious();

    // The matrix drawn `blend` of the way from the instance's previous matrix to its newest one;
    // with blend 1, or without a previous matrix, exactly the newest. The instance must exist.
    glm::mat4 drawnMatrix(UID uid, float blend) const;
    // Every instance's, in the order they are drawn.
    std::vector<glm::mat4> drawnMatrices(float blend) const;

    const std::unordered_map<UID, glm::mat4>& newest() const { return instances; }
    bool empty() const { return instances.empty(); }

private:
    std::unordered_map<UID, glm::mat4> instances;         // as of the newest tick
    std::unordered_map<UID, glm::mat4> previousInstances; // as of the tick before
};
