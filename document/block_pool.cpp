/*
 * Creates the pools without locking, so only one thread at a time may use them.
 */
#include "document/block_pool.h"

BlockPool::BlockPool() : m_pools(std::make_shared<std::pmr::unsynchronized_pool_resource>()) {}
