// The rules every item list of the document follows: add, modify, delete,
// next, previous and fetching the current record. The lists differ only in
// their record type and the words of their messages.
#pragma once

#include "model/ItemList.h"

#include <cstdint>
#include <string>

struct ListMessages {
    const char* full;            // add to a full list
    const char* emptyName;       // add with an empty name
    const char* nameTaken;       // add with a name in use
    const char* nameTakenModify; // modify to a name another item has
    const char* notDeleted;      // delete of a name not in the list
    const char* last;            // next at the end
    const char* first;           // previous at the start
};

namespace item_list {

constexpr const char* kNoMemory = "Not enough memory for the list!";

// Index of the first item other than `skip` with exactly that name, or -1.
template <class T> int FindName(const ItemList<T>& list, const std::string& name, int skip = -1) {
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        if (i != skip && list[i].m_strName == name) return i;
    return -1;
}

template <class T> bool HasCurrent(const ItemList<T>& list) {
    return list.m_nCurrent >= 0 && list.m_nCurrent < list.Count();
}

// The checks run in this order: capacity, empty name, the other names.
template <class T>
int Add(std::string& message, ItemList<T>& list, const T& item, const ListMessages& m) {
    if (!list.Alloc()) {
        message = kNoMemory;
        return 0;
    }
    if (list.m_nCount >= list.m_nCapacity) {
        message = m.full;
        return 0;
    }
    if (item.m_strName.empty()) {
        message = m.emptyName;
        return 0;
    }
    if (FindName(list, item.m_strName) >= 0) {
        message = m.nameTaken;
        return 0;
    }
    list[list.m_nCount].CopyFrom(item);
    list.m_nCurrent = list.m_nCount;
    ++list.m_nCount;
    return 1;
}

// An empty list, or no current item, refuses without a message; an empty
// name is accepted.
template <class T>
int Modify(std::string& message, ItemList<T>& list, const T& item, const ListMessages& m) {
    if (!HasCurrent(list)) return 0;
    if (FindName(list, item.m_strName, list.m_nCurrent) >= 0) {
        message = m.nameTakenModify;
        return 0;
    }
    list[list.m_nCurrent].CopyFrom(item);
    return 1;
}

// Later items move one slot down; the current index stays below the count
// (-1 for an emptied list).
template <class T>
int Delete(std::string& message, ItemList<T>& list, const std::string& name,
           const ListMessages& m) {
    const int at = FindName(list, name);
    if (at < 0) {
        message = m.notDeleted;
        return 0;
    }
    const int count = list.Count();
    for (int i = at + 1; i < count; ++i) list[i - 1].CopyFrom(list[i]);
    list.m_nCount = static_cast<std::int16_t>(count - 1);
    if (list.m_nCurrent >= list.m_nCount)
        list.m_nCurrent = static_cast<std::int16_t>(list.m_nCount - 1);
    return 1;
}

template <class T> int Next(std::string& message, ItemList<T>& list, const ListMessages& m) {
    if (list.m_nCurrent < list.Count() - 1) {
        ++list.m_nCurrent;
        return 1;
    }
    message = m.last;
    return 0;
}

template <class T> int Previous(std::string& message, ItemList<T>& list, const ListMessages& m) {
    if (list.Count() > 0 && list.m_nCurrent > 0) {
        --list.m_nCurrent;
        return 1;
    }
    message = m.first;
    return 0;
}

// Copies the current item out; an empty list also clears the caller's name.
template <class T> int GetCurrent(ItemList<T>& list, T& out) {
    if (HasCurrent(list)) {
        out.CopyFrom(list[list.m_nCurrent]);
        return 1;
    }
    if (list.IsEmpty()) out.m_strName.clear();
    return 0;
}

} // namespace item_list
