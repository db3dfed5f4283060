/*
 * Stores placement as local position, rotation and scale, and derives world values from them on
 * demand. Setters write the local values and flag the subtree through MarkDirty; the next read
 * goes through localToWorldMatrix, which climbs the parents and refills the cached matrix and
 * rotation together. World-space setters convert their input through the parent first. SetParent
 * moves the object between a parent's children and a scene's roots, then lets the World decide
 * whether it should be awake.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

// Takes over only the local values. Parent and children stay empty and the cache starts dirty, so
// the copy belongs to no hierarchy until it is linked.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Walks the whole subtree even where a child is dirty already, because version_ must rise and the
// hook must run for each change, not just for the first one after a read.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    OnTransformChanged();
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& v) {
    localPosition_ = v;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& v) {
    localScale_ = v;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // The parent goes on the left, so the local matrix applies first: under an unrotated
            // parent at x = 10 with scale 2, a local x of 3 lands at 10 + 2 * 3 = 16. The
            // recursion ends at the root or at the first ancestor whose cache is current.
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = parent_->rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // Called for its side effect: it refreshes worldRotation_ along with the matrix.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and leaves rotation out, so below a rotated, unevenly scaled parent
    // the result is only an approximation.
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& v) {
    // With that same parent at x = 10 and scale 2, a world x of 16 is stored as (16 - 10) / 2 = 3.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(v) : v;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    MarkDirty();
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 offset = position() - point;
    SetPositionAndRotation(point + q * offset, q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Climbs from the new parent. Meeting this transform on the way, which includes parent ==
    // this, would close a loop that MarkDirty and root() could not leave.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Cannot make '{0}' a child of its own descendant", name());
            return;
        }
    }
    // Read before any link changes, since afterwards these would be worked out from the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject& go = gameObject();
    Scene* scene = go.scene();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (go.scene_) {
        auto& roots = go.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
        go.scene_ = nullptr;
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        Scene* target = scene ? scene : &World::Current().GetActiveScene();
        go.scene_ = target;
        target->roots_.push_back(&go);
    }
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent->rotation()) * worldRot).normalized();
            Vector3 ps = parent->lossyScale();
            // A zero parent scale on an axis yields 0 instead of a division by zero; otherwise a
            // world scale of 6 under a parent scale of 3 gives 2.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Comes before OnReparented, which may wake components that read the new placement.
    MarkDirty();
    World::Current().OnReparented(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    const GameObject& go = gameObject();
    if (!go.scene_) return 0;
    auto& roots = go.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &go);
    return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts the list without the item: moving a to 1 in [a, b, c] gives [b, a, c].
    // Negative values mean the front, too large ones the end.
    std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
    } else if (GameObject& go = gameObject(); go.scene_) {
        MoveTo(go.scene_->roots_, &go, index);
    }
    // Sibling order does not affect world placement, so the hook runs but version_ stays as it is.
    OnTransformChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Descends one name per round and takes the first child that matches, without going back to try a
// later namesake. An empty path gives this transform, and "arm/" gives the same result as "arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Copied because SetParent removes the child from children_ while the loop runs.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace engine
