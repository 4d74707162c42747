/*
 * Keeps two maps of matrices, newest and previous, and blends between them when drawing;
 * keepAsPrevious() must run before a tick's place() calls, or the blend has no earlier pose to
 * start from.
 */
#include "scene/ModelInstances.h"

#include "messaging/Transform.h"

void ModelInstances::add(UID uid)
{
    instances.try_emplace(uid, 1.0f);
}

void ModelInstances::place(UID uid, const glm::mat4& matrix)
{
    instances.insert_or_assign(uid, matrix);
}

void ModelInstances::remove(UID uid)
{
    instances.erase(uid);
    previousInstances.erase(uid);
}

void ModelInstances::keepAsPrevious()
{
    previousInstances = instances;
}

void ModelInstances::forgetPrevious()
{
    previousInstances.clear();
}

glm::mat4 ModelInstances::drawnMatrix(UID uid, float blend) const
{
    const glm::mat4& newest = instances.at(uid);
    if (blend >= 1.0f)
        return newest;
    const auto previous = previousInstances.find(uid);
    if (previous == previousInstances.end() || previous->second == newest)
        return newest;
    // Blends as transforms, since mixing matrix elements would distort a turning model: halfway
    // through a half turn, the rotation would collapse.
    return modelMatrix(interpolate(transformOf(previous->second), transformOf(newest), blend));
}

std::vector<glm::mat4> ModelInstances::drawnMatrices(float blend) const
{
    std::vector<glm::mat4> drawn;
    drawn.reserve(instances.size());
    for (const auto& [uid, matrix] : instances)
        drawn.push_back(drawnMatrix(uid, blend));
    return drawn;
}
