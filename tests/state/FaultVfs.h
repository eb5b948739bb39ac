#pragma once

// A SQLite file layer over the default one that counts every open, read, write, sync,
// truncate, size, delete and access through rt::Files, so that a test's "fail the n-th
// operation" also fails the database's own I/O. Installed as the default while it lives.
class FaultVfs {
  public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;
};
