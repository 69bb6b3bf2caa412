#pragma once
// Work read in one thread and finished by several, in its order: the reader fills lots and hands
// them over one after the other; each worker takes the next lot handed over, makes its part apart
// (`faire`, lots at once), then writes it (`ecrire`, one lot at a time) when every lot before it
// has been written. A fixed number of lots bounds the memory: the reader waits for one written.
//
// The reader's thread keeps what must stay in it (a database connection, the progress bar). A
// failure in a worker stops the others and the reader (libre() gives nullptr) and is thrown
// again by finir().
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

template <class Lot> class RelaisLots
{
public:
    using Faire = std::function<void(Lot &, int ouvrier)>; // ouvrier: 0 .. ouvriers - 1
    using Ecrire = std::function<void(Lot &)>;

    RelaisLots(int ouvriers, int lots, Faire faire, Ecrire ecrire)
        : m_faire(std::move(faire)), m_ecrire(std::move(ecrire))
    {
        ouvriers = std::max(1, ouvriers);
        lots = std::max(lots, ouvriers + 1);
        for (int i = 0; i < lots; ++i) {
            m_tous.push_back(std::make_unique<Lot>());
            m_libres.push_back(m_tous.back().get());
        }
        for (int i = 0; i < ouvriers; ++i)
            m_ouvriers.emplace_back([this, i] { travailler(i); });
    }
    RelaisLots(const RelaisLots &) = delete;
    RelaisLots &operator=(const RelaisLots &) = delete;

    // Left without finir() (the reader failed): the lots not written are dropped.
    ~RelaisLots()
    {
        {
            std::lock_guard l(m_mutex);
            if (!m_fini)
                m_arrete = true;
        }
        reveillerTous();
        joindre();
    }

    // An empty lot to fill, as a worker left it; nullptr once a worker has failed.
    Lot *libre()
    {
        std::unique_lock l(m_mutex);
        m_pourLecteur.wait(l, [this] { return m_arrete || !m_libres.empty(); });
        if (m_arrete)
            return nullptr;
        Lot *lot = m_libres.front();
        m_libres.pop_front();
        return lot;
    }

    // The lot filled, after every one handed over before it.
    void remettre(Lot *lot)
    {
        {
            std::lock_guard l(m_mutex);
            m_pleins.emplace_back(lot, m_remis++);
        }
        m_pourOuvriers.notify_one();
    }

    // No more lots: waits until every lot handed over is written, then throws the first failure.
    void finir()
    {
        {
            std::lock_guard l(m_mutex);
            m_fini = true;
        }
        reveillerTous();
        joindre();
        if (m_echec)
            std::rethrow_exception(m_echec);
    }

private:
    void travailler(int ouvrier)
    {
        for (;;) {
            std::pair<Lot *, long long> t;
            {
                std::unique_lock l(m_mutex);
                m_pourOuvriers.wait(l, [this] { return m_arrete || m_fini || !m_pleins.empty(); });
                if (m_arrete || m_pleins.empty())
                    return;
                t = m_pleins.front();
                m_pleins.pop_front();
            }
            try {
                m_faire(*t.first, ouvrier);
            } catch (...) {
                echouer(std::current_exception());
                return;
            }
            {
                // The lowest lot not written is always held by a worker that is not waiting
                // here, so this wait ends.
                std::unique_lock l(m_mutex);
                m_pourTour.wait(l, [this, &t] { return m_arrete || m_ecrits == t.second; });
                if (m_arrete)
                    return;
            }
            try {
                m_ecrire(*t.first); // alone: every other lot waits for its turn
            } catch (...) {
                echouer(std::current_exception());
                return;
            }
            {
                std::lock_guard l(m_mutex);
                ++m_ecrits;
                m_libres.push_back(t.first);
            }
            m_pourTour.notify_all();
            m_pourLecteur.notify_one();
        }
    }

    void echouer(std::exception_ptr e)
    {
        {
            std::lock_guard l(m_mutex);
            if (!m_echec)
                m_echec = e;
            m_arrete = true;
        }
        reveillerTous();
    }

    void reveillerTous()
    {
        m_pourOuvriers.notify_all();
        m_pourTour.notify_all();
        m_pourLecteur.notify_all();
    }

    void joindre()
    {
        for (std::thread &t : m_ouvriers)
            if (t.joinable())
                t.join();
    }

    Faire m_faire;
    Ecrire m_ecrire;
    std::mutex m_mutex;
    std::condition_variable m_pourOuvriers, m_pourTour, m_pourLecteur;
    std::vector<std::unique_ptr<Lot>> m_tous;
    std::deque<Lot *> m_libres;
    std::deque<std::pair<Lot *, long long>> m_pleins;
    long long m_remis = 0, m_ecrits = 0;
    bool m_fini = false, m_arrete = false;
    std::exception_ptr m_echec;
    std::vector<std::thread> m_ouvriers; // last: started once everything above is made
};
